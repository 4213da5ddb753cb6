/*
 * Follows the end of the game, from the walk through door 4 that sets off the chaos to calming it,
 * raising the statue, opening the treasure box and watching the ending. The sequences are timed,
 * so the tests advance the clock in measured pieces and look at the scene, the control lock
 * "guard" and the saved keys between them. Later stages depend on earlier ones: the crystal works
 * on the statue after the chaos has ended, and the treasure box opens once the statue is gone.
 * Tests of a later stage set its precondition directly.
 */
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "frontend/EndingManager.h"
#include "inventory/ItemManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class ChaosTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Not the opposite of ChaosOff: a room switched halfway fails both, so the tests catch a part
  // that was left behind.
  bool ChaosOn() { return Shown("chaospower") && Shown("closedwall") && !Shown("chaosroom"); }
  bool ChaosOff() { return !Shown("chaospower") && !Shown("closedwall") && Shown("chaosroom"); }
  // Needs a free hand, because the slot found for the item is used as an index and SlotOf gives -1
  // for an item in no slot. The reset leaves this item as the one held.
  void Hold(Picture* item) {
    items().Receive(item);
    items().ItemHoldReset();
    items().itemholds[items().SlotOf(item)]->SetActive(true);
  }
  // Runs the chaos up to its end state from a walk through door 4.
  void StartChaos() {
    Obj("maincamera")->SetPosition({-10, 2.5f, 10});
    Obj("maincamera")->SetLocalEulerAngles({0, 90, 0});
    Frames(1);
    // Opens the door by its flag, so no door puzzle has to be solved first.
    doors().dooropens[4] = 1;
    doors().GoStraight(4);
    Seconds(3);
  }
};

TEST_F(ChaosTest, TheFirstWalkInStartsTheChaosAfterTheFlash) {
  StartChaos();
  EXPECT_TRUE(ChaosOn());
  EXPECT_FALSE(Shown("flash1"));
  // A range, since the flash's growth need not stop exactly on 6; it leaves room for an overshoot
  // of less than 0.3.
  EXPECT_GT(Obj("flash1")->localScale.x, 6);
  EXPECT_LT(Obj("flash1")->localScale.x, 6.3f);
  EXPECT_TRUE(Shown("suprisetext"));
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_TRUE(Shown("leftbutton"));
  EXPECT_FALSE(Shown("backbutton"));
  EXPECT_FALSE(Shown("guard"));
  EXPECT_EQ(saved::Get(store, saved::kChaosRoomOn), 1);
  gm().TouchWall();
  EXPECT_TRUE(Shown("chaosroomtext"));
}

TEST_F(ChaosTest, TheChaosSphereCalmsItAndTheCrystalRaisesTheStatue) {
  StartChaos();
  gm().TouchStatue();
  ASSERT_TRUE(Shown("statuecamera"));
  Hold(items().warpclystalimage);
  gm().TouchStatue();
  EXPECT_TRUE(Shown("chaostext")) << "before the chaos ends the crystal does nothing";
  // Closed by hand so that the check after the next touch can tell whether the message was shown
  // again.
  Obj("chaostext")->SetActive(false);
  Hold(items().chaossphereimage);
  gm().TouchStatue();
  EXPECT_FALSE(Shown("chaostext"));
  EXPECT_TRUE(Shown("chaossphere"));
  EXPECT_EQ(items().SlotOf(items().chaossphereimage), -1);
  EXPECT_TRUE(Shown("guard"));
  // The finish is saved early in the sequence, while the room is checked for calm two seconds
  // later.
  Seconds(0.8f);
  EXPECT_EQ(saved::Get(store, saved::kChaosFinish), 1);
  EXPECT_EQ(gm().chaosfinish(), 1);
  Seconds(2);
  EXPECT_TRUE(ChaosOff());
  EXPECT_FALSE(Shown("chaossphere"));
  EXPECT_TRUE(Shown("chaosfinishtext"));
  EXPECT_TRUE(Shown("backbutton")) << "back in the statue's view with its controls";
  EXPECT_EQ(saved::Get(store, saved::kChaosRoomOn), 0);

  Hold(items().warpclystalimage);
  const float y = Obj("statue")->position().y;
  gm().TouchStatue();
  EXPECT_TRUE(Shown("statuewarpclystal"));
  // After a wait of 0.8 s the statue has risen 1.0 by 1.8 s, is hidden by 2.05 s, and the controls
  // are free by 2.85 s.
  Seconds(0.8f + 4 * 0.25f);
  EXPECT_NEAR(Obj("statue")->position().y, y + 1.0f, 1e-4);
  Seconds(0.25f);
  EXPECT_FALSE(Shown("statue"));
  EXPECT_EQ(saved::Get(store, saved::kStatue), 1);
  EXPECT_TRUE(Shown("guard"));
  Seconds(0.8f);
  EXPECT_FALSE(Shown("guard"));
}

TEST_F(ChaosTest, ContinueRestoresTheChaosAndRepairsAGameLeftMidFlash) {
  struct Case {
    int on, finish;
    bool chaos;
  };
  // In the last case both flags are set, as when the game is left after the finish was saved but
  // before the room's flag was cleared. The finish wins and the chaos must not return.
  for (Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    store.DeleteAll();
    saved::Set(store, saved::kChaosRoomOn, c.on);
    saved::Set(store, saved::kChaosFinish, c.finish);
    saved::Set(store, saved::kStatue, 1);
    engine->LoadScene("GameScene");
    Frames(1);
    gm().Load();
    EXPECT_EQ(ChaosOn(), c.chaos) << c.on << c.finish;
    EXPECT_FALSE(Shown("statue"));
  }
}

TEST_F(ChaosTest, TheTreasureBoxOpensOnceTheStatueIsGoneAndTheEndingPlays) {
  gm().TouchTreasureTable();
  gm().TouchTreasureBox();
  EXPECT_TRUE(Shown("treasureboxtext")) << "the statue still guards it";
  EXPECT_FALSE(saved::Has(store, saved::kTreasureBoxCapOpen));
  Obj("statue")->SetActive(false);
  gm().TouchTreasureBox();
  EXPECT_EQ(saved::Get(store, saved::kTreasureBoxCapOpen), 1);
  EXPECT_FALSE(Shown("endingbackground")) << "the first touch only opens the cap";
  gm().TouchTreasureBox();
  Seconds(0.8f);
  EXPECT_TRUE(Shown("endingbackground"));
  EXPECT_FLOAT_EQ(ending().endingbackground->color.a, 0.25f);
  TapScreen();
  Seconds(3.2f - 2 * kFrame);
  EXPECT_TRUE(Shown("endingtext1"));
  EXPECT_FALSE(Shown("endingtext2")) << "the tap before the first text did nothing";
  // Four taps lead from the first text to the fifth, and the next one clears them away.
  for (int i = 0; i < 4; ++i) TapScreen();
  EXPECT_TRUE(Shown("endingtext5"));
  TapScreen();
  EXPECT_FALSE(Shown("endingtext1"));
  // The words come 0.3 s apart after 0.5 s, so the sixth is due at 0.5 + 5 * 0.3 = 2.0 s and the
  // congratulation 0.3 s later.
  Seconds(0.5f + 5 * 0.3f);
  EXPECT_TRUE(Shown("word6"));
  EXPECT_FALSE(Shown("conguratulation"));
  Seconds(0.3f);
  EXPECT_TRUE(Shown("conguratulation"));
  EXPECT_FALSE(Shown("endingstartbutton"));
  Seconds(1.3f);
  EXPECT_TRUE(Shown("endingstartbutton"));
}

}  // namespace
}  // namespace ts::testing
