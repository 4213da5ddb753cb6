/*
 * Covers the water puzzles: two blocks and a handle that steer the flow, the pool and tank it
 * fills, the waterfall that can be frozen, broken or melted, and the metal boards. These parts
 * read one another's state, so a change in one, such as freezing the waterfall, is checked by its
 * effect on the tank, the pool or passage 3. Moves are timed and lock the controls through
 * "guard", while Load puts everything in its final place at once. Some tests set blockup directly,
 * which changes the condition without moving the blocks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DoorManager.h"
#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/FallManager.h"
#include "mechanisms/MetalBoardManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class WaterTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Lets go of the previous magic first, so that one kind is held at a time.
  void Magic(int which) {
    magic().HoldReset();
    magic().MagicHoldCheck(which);
  }
  // Receives the item if no slot has it yet, so repeated calls don't fill the hands with copies. A
  // new item needs a free slot, as the slot number is used as an index.
  void HoldItem(Picture* item) {
    if (items().SlotOf(item) < 0) items().Receive(item);
    items().ItemHoldReset();
    items().itemholds[items().SlotOf(item)]->SetActive(true);
  }
  float Y(const char* o) { return Obj(o)->position().y; }
  // Moves a block with gravity from its close-up view.
  void MoveBlock(int b) {
    // Two touches are needed: the first opens the block's view, the second moves it with the magic
    // then held. Blocks count from 0, so 0 is Block1.
    gm().Back();
    gm().TouchBlock(b);
    Magic(MagicManager::kGravity);
    gm().TouchBlock(b);
  }
};

TEST_F(WaterTest, TheRightBlocksFillThePoolWithTheControlsLockedThroughout) {
  EXPECT_TRUE(Shown("flowwater1")) << "the waterfall runs out of emit hole 1 from the start";
  const float b1 = Y("Block1"), b2 = Y("Block2"), w = Y("water");
  MoveBlock(0);
  EXPECT_TRUE(Shown("guard"));
  // Block 1 rises in two steps of 2.75, at 0.5 s and 1.0 s, and the controls are freed by 1.5 s.
  Seconds(0.5f);
  EXPECT_NEAR(Y("Block1"), b1 + 2.75f, 1e-4);
  Seconds(0.5f);
  EXPECT_NEAR(Y("Block1"), b1 + 5.5f, 1e-4);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("guard"));
  EXPECT_EQ(saved::Get(store, saved::kBlockUp, 0), 1);
  // The flow is brought up to date during a frame, not by the move itself.
  Frames(1);
  EXPECT_TRUE(Shown("flowwater2")) << "block 1 raised carries the water on to emit hole 2";

  MoveBlock(1);
  // From the touch, the block's move takes 1.5 s, the water appears by 2.0 s and the lock ends at
  // 3.5 s. The check two frames before that end proves the lock was not released early.
  Seconds(1.5f);
  EXPECT_NEAR(Y("Block2"), b2 - 5.5f, 1e-4);
  EXPECT_TRUE(Shown("guard")) << "the move runs straight into the fill";
  Seconds(0.5f);
  EXPECT_TRUE(Shown("water"));
  Seconds(1.5f - 2 * kFrame);
  EXPECT_TRUE(Shown("guard"));
  Frames(2);
  EXPECT_FALSE(Shown("guard")) << "unlocked 3.5 s after the touch";
  EXPECT_NEAR(Y("water"), w + 2.5f, 1e-4);
  // Block 1 up and block 2 down, {1, 0}, is the pair that fills the pool.
  EXPECT_EQ(saved::Get(store, saved::kBlockUp, 1), 0);
  EXPECT_EQ(saved::Get(store, saved::kWater), 1);

  // The blocks are fixed now; freezing opens door 2 and brings its view one unit closer.
  MoveBlock(0);
  EXPECT_FALSE(Shown("guard"));
  const float view = Obj("door2camera")->position().z;
  Magic(MagicManager::kFreeze);
  blocks().FreezeWater();
  EXPECT_TRUE(Shown("ice"));
  // The saved water value is 1 for a filled pool and 2 for a frozen one.
  EXPECT_EQ(saved::Get(store, saved::kWater), 2);
  EXPECT_NEAR(Obj("door2camera")->position().z, view + 1, 1e-4);
  gm().Back();
  gm().TouchDoor(2);
  gm().TouchDoor(2);
  EXPECT_EQ(doors().dooropens[2], 1);
}

TEST_F(WaterTest, TheHandleSendsTheWaterToTheTankAndBackFillsAtOnce) {
  gm().TouchHandle();
  // The first touch opens the handle's view, the second turns it from 1 to -1.
  gm().TouchHandle();
  EXPECT_EQ(blocks().handleright, -1);
  EXPECT_TRUE(Shown("keywater"));
  EXPECT_FALSE(Shown("flowwater1"));
  EXPECT_EQ(saved::Get(store, saved::kHandle), -1);
  // The key: only from the tank's view, and never lost to full hands.
  blocks().GetKey();
  EXPECT_TRUE(Shown("key"));
  gm().Back();
  gm().TouchTank();
  for (int i = 1; i < ItemManager::kSlots; ++i) items().Receive(items().hammerimage);
  blocks().GetKey();
  EXPECT_TRUE(Shown("key"));
  EXPECT_FALSE(saved::Has(store, saved::kGetKey));
  items().Empty(5);
  blocks().GetKey();
  EXPECT_FALSE(Shown("key"));
  EXPECT_EQ(items().SlotOf(items().keyimage), 5);
  EXPECT_EQ(saved::Get(store, saved::kGetKey), 1);
  // A key taken is gone from the tank: another touch there finds nothing.
  items().Empty(4);
  blocks().GetKey();
  EXPECT_EQ(items().SlotOf(items().keyimage), 5);
  EXPECT_EQ(items().SlotPicture(4), items().none);
  // With the blocks right, turning back to 1 fills the pool at once, unlocked.
  blocks().blockup = {1, 0};
  gm().Back();
  gm().TouchHandle();
  gm().TouchHandle();
  EXPECT_TRUE(Shown("water"));
  EXPECT_FALSE(Shown("guard"));
  // Already at its last step without any time passing, unlike the fill after a block move, which
  // takes two seconds.
  EXPECT_EQ(blocks().waterstep, 3);
  EXPECT_EQ(saved::Get(store, saved::kWater), 1);
}

TEST_F(WaterTest, TheWaterfallFreezesBreaksAndMelts) {
  // The rows form one sequence, each starting from the look the row before it left, so their order
  // matters. The saved value goes 1 for ice, 2 for broken ice and 0 for flowing again.
  struct Touch {
    const char* name;
    int magic;          // held magic, or -1
    bool hammer;        // hammer held
    const char* shown;  // the look afterwards
    int fall;           // "Fall" afterwards, -1 for no key yet
    const char* text;   // message shown, or null
  };
  const Touch touches[] = {
      {"flowing, nothing held", -1, false, "fallwater", -1, "fallwatertext"},
      {"freeze", MagicManager::kFreeze, false, "fallice", 1, nullptr},
      {"ice, nothing held", -1, false, "fallice", 1, "fallicetext"},
      {"hammer wins over fire", MagicManager::kFire, true, "brokenfallice", 2, nullptr},
      {"broken, no fire", -1, false, "brokenfallice", 2, nullptr},
      {"fire melts the broken ice", MagicManager::kFire, false, "fallwater", 0, nullptr},
      {"freeze again", MagicManager::kFreeze, false, "fallice", 1, nullptr},
      {"fire melts the ice", MagicManager::kFire, false, "fallwater", 0, nullptr},
  };
  gm().TouchFall();
  ASSERT_TRUE(Shown("fallcamera"));
  for (const Touch& t : touches) {
    SCOPED_TRACE(t.name);
    // A message from the row before may still be showing, which would hide whether this touch
    // brought it up.
    for (const char* m : {"fallwatertext", "fallicetext"}) Obj(m)->SetActive(false);
    magic().HoldReset();
    if (t.magic >= 0) Magic(t.magic);
    items().ItemHoldReset();
    if (t.hammer) HoldItem(items().hammerimage);
    gm().TouchFall();
    for (const char* look : {"fallwater", "fallice", "brokenfallice"})
      EXPECT_EQ(Shown(look), std::string(look) == t.shown) << look;
    // The first row changes nothing, so there is no saved value to compare yet.
    if (t.fall >= 0) EXPECT_EQ(saved::Get(store, saved::kFall), t.fall);
    for (const char* m : {"fallwatertext", "fallicetext"})
      EXPECT_EQ(Shown(m), t.text && std::string(m) == t.text) << m;
  }
}

TEST_F(WaterTest, TheWaterfallGatesPassageThreeAndTheTank) {
  doors().GoStraight(3);
  EXPECT_NEAR(Obj("maincamera")->position().z, 0, 1e-3) << "not through flowing water";
  // The handle at -1: freezing empties the tank, melting fills it again.
  gm().TouchHandle();
  gm().TouchHandle();
  gm().Back();
  gm().TouchFall();
  Magic(MagicManager::kFreeze);
  gm().TouchFall();
  // The tank needs both the handle at -1 and a flowing waterfall; freezing takes away the second.
  EXPECT_FALSE(Shown("keywater"));
  HoldItem(items().hammerimage);
  gm().TouchFall();
  EXPECT_TRUE(Shown("brokenfallice"));
  Frames(1);
  doors().GoStraight(3);
  EXPECT_NEAR(Obj("maincamera")->position().z, 10, 1e-3) << "behind the broken ice";
  EXPECT_TRUE(Shown("warproom3"));
  // The walk left the camera at z = 10, behind the waterfall, so it is put back before the next
  // touch.
  Obj("maincamera")->SetPosition({0, 2.5f, 0});
  gm().TouchFall();
  Magic(MagicManager::kFire);
  gm().TouchFall();
  EXPECT_TRUE(Shown("fallwater"));
  EXPECT_TRUE(Shown("keywater"));
}

TEST_F(WaterTest, MeltingTheWaterfallFillsAPoolNeverFilled) {
  // Sets the blocks right by their flags alone, so that the waterfall is the one condition left to
  // change.
  blocks().blockup = {1, 0};
  gm().TouchFall();
  Magic(MagicManager::kFreeze);
  gm().TouchFall();
  EXPECT_FALSE(blocks().FillCondition()) << "no water while frozen";
  Magic(MagicManager::kFire);
  gm().TouchFall();
  EXPECT_TRUE(Shown("water"));
  EXPECT_EQ(saved::Get(store, saved::kWater), 1);
  EXPECT_FALSE(blocks().FillCondition()) << "once filled, never again";
}

TEST_F(WaterTest, TheTankHoleAndTheEmitHolesSayWhatTheySee) {
  gm().TouchTank();
  gm().TouchTankHole();
  EXPECT_TRUE(Shown("tankholecamera")) << "dry tank, key inside";
  gm().TouchTankHole();
  EXPECT_TRUE(Shown("notreachkeytext"));
  Magic(MagicManager::kGravity);
  gm().TouchTankHole();
  EXPECT_TRUE(Shown("notreachgravitytext"));
  gm().Back();
  EXPECT_TRUE(Shown("tankcameara")) << "back to the tank's own view";
  // Puts water in the tank directly, without going through the handle.
  blocks().keywater->SetActive(true);
  gm().Back();
  gm().TouchTank();
  gm().TouchTankHole();
  EXPECT_FALSE(Shown("tankholecamera")) << "water in the tank: no view through the hole";

  gm().Back();
  gm().TouchEmitHole1();
  EXPECT_TRUE(Shown("block1camera"));
  gm().TouchEmitHole1();
  EXPECT_TRUE(Shown("emithole1watertext"));
  gm().Back();
  gm().TouchBlock(1);
  gm().TouchEmitHole2();
  EXPECT_TRUE(Shown("emitholetext")) << "nothing runs out of emit hole 2 yet";
}

TEST_F(WaterTest, TheBlockViewsOfferTheHintWhileTheirPuzzleIsOpen) {
  // No frame runs in this test, so the state set by hand stays as it is while the views read it.
  blocks().blockup = {1, 1};
  blocks().flowwater1->SetActive(false);
  gm().TouchBlock(0);
  EXPECT_TRUE(Shown("hintbutton"));
  gm().UIOnOff(false);
  EXPECT_FALSE(Shown("hintbutton"));
  gm().UIOnOff(true);
  EXPECT_TRUE(Shown("hintbutton")) << "unlocking in a block view whose puzzle is open";
  gm().Back();
  gm().TouchTable();
  gm().UIOnOff(false);
  gm().UIOnOff(true);
  EXPECT_FALSE(Shown("hintbutton")) << "elsewhere unlocking leaves it as it was";
}

TEST_F(WaterTest, MetalBoardsMoveInTwoStepsAndComeBackOnContinue) {
  const float y = Y("MetalBoard3");
  gm().TouchMetal(0);
  EXPECT_TRUE(Shown("metalboardcamera1"));
  // Boards count from 0: this is MetalBoard3, seen from the second view. With the first view open,
  // the touch just changes views.
  gm().TouchMetal(2);
  EXPECT_TRUE(Shown("metalboardcamera2")) << "the other view switches, moving nothing";
  EXPECT_FALSE(Shown("metalboardcamera1"));
  EXPECT_NEAR(Y("MetalBoard3"), y, 1e-4);
  gm().TouchMetal(2);
  EXPECT_TRUE(Shown("metalboardtext")) << "no gravity: the lowered board's message";
  Magic(MagicManager::kGravity);
  gm().TouchMetal(2);
  EXPECT_TRUE(Shown("guard"));
  // Two steps of 2 make this board's travel of 4, and the lock lasts until 1.5 s.
  Seconds(0.5f);
  EXPECT_NEAR(Y("MetalBoard3"), y + 2, 1e-4);
  Seconds(0.5f);
  EXPECT_NEAR(Y("MetalBoard3"), y + 4, 1e-4);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("guard"));
  EXPECT_EQ(saved::Get(store, saved::kMetalBoardUp, 2), 1);
  // Each board's whole travel at once on Continue.
  saved::Set(store, saved::kMetalBoardUp, 1, 1);
  saved::Set(store, saved::kMetalBoardUp, 2, 0);
  engine->LoadScene("GameScene");
  Frames(1);
  // Measured in the new scene before Load, so the differences are what Load alone adds. Board 2
  // travels 1, not 4, and the other two must stay where they are.
  const float before[] = {Y("MetalBoard1"), Y("MetalBoard2"), Y("MetalBoard3")};
  boards().Load();
  EXPECT_NEAR(Y("MetalBoard1"), before[0], 1e-4);
  EXPECT_NEAR(Y("MetalBoard2"), before[1] + 1, 1e-4);
  EXPECT_NEAR(Y("MetalBoard3"), before[2], 1e-4);
}

TEST_F(WaterTest, ContinueRestoresTheWaterOnce) {
  // Taken before the reload, so a move applied twice would show, for example as 11 instead of 5.5
  // for block 1.
  const float b1 = Y("Block1"), b2 = Y("Block2"), view = Obj("door2camera")->position().z;
  store.DeleteAll();
  saved::Set(store, saved::kBlockUp, 0, 1);
  saved::Set(store, saved::kBlockUp, 1, 0);
  saved::Set(store, saved::kWater, 2);
  saved::Set(store, saved::kHandle, -1);
  saved::Set(store, saved::kFall, 2);
  saved::Set(store, saved::kGetKey, 1);
  engine->LoadScene("GameScene");
  Frames(1);
  gm().Load();
  EXPECT_NEAR(Y("Block1"), b1 + 5.5f, 1e-4);
  EXPECT_NEAR(Y("Block2"), b2 - 5.5f, 1e-4);
  EXPECT_TRUE(Shown("ice"));
  EXPECT_FALSE(Shown("water"));
  EXPECT_NEAR(Obj("door2camera")->position().z, view + 1, 1e-4);
  EXPECT_TRUE(Shown("brokenfallice"));
  EXPECT_FALSE(Shown("keywater")) << "the tank needs a flowing waterfall";
  EXPECT_FALSE(Shown("key"));
  EXPECT_EQ(blocks().handleright, -1);
  // The flow out of the holes settles during a frame; the checks above read what Load sets at
  // once.
  Frames(1);
  EXPECT_FALSE(Shown("flowwater1"));
}

}  // namespace
}  // namespace ts::testing
