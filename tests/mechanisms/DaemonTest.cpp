/*
 * Draws the three signs on the daemon's five points and checks the lines, the eyes, the memo, the
 * dark sphere and the saved keys that follow. Each touch with fire held lights the line from the
 * current point to the new one; a finished sign clears its lines and advances signstep, and the
 * third starts the timed departure. The fixture opens the daemon's view and holds fire before each
 * test, since drawing needs both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "mechanisms/DaemonManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class DaemonTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
    gm().TouchDaemon();
    magic().MagicHoldCheck(MagicManager::kFire);
  }
  // Touches points by their numbers, 1 to 5.
  void Draw(const std::vector<int>& points) {
    // FireOn counts points from 0, while these lists and firefirst() count from 1.
    for (int p : points) daemon().FireOn(p - 1);
  }
  // Adds up the active line objects, one for each pair in kLinePoints, so a line drawn in either
  // direction counts once.
  int Burning() {
    int n = 0;
    for (const auto& [a, b] : DaemonManager::kLinePoints) n += daemon().Line(a, b)->activeSelf();
    return n;
  }
  Color ColourOf(int point) {
    return daemon().effects[point - 1]->GetComponent<ParticleEffect>()->startColor;
  }
};

TEST_F(DaemonTest, ThreeSignsInOneStrokeDriveTheDaemonAway) {
  items().Receive(items().signmemoimage);
  Draw({3, 1, 4, 5, 1, 2, 3});
  EXPECT_EQ(daemon().signstep(), 1);
  EXPECT_FALSE(Shown("lefteye"));
  EXPECT_EQ(Burning(), 0);
  EXPECT_EQ(daemon().firefirst(), 3) << "the next sign goes on from where this one ended";
  EXPECT_FLOAT_EQ(ColourOf(3).g, 0.2f);
  Draw({5, 2, 4, 1, 3});
  EXPECT_EQ(daemon().signstep(), 2);
  EXPECT_FALSE(Shown("righteye"));
  // Eight touches continuing from 3 give eight lines, 3-2 to 5-4, which is the number still
  // burning below.
  Draw({2, 1, 5, 2, 4, 3, 5, 4});
  EXPECT_TRUE(Shown("guard"));
  EXPECT_EQ(items().SlotOf(items().signmemoimage), -1) << "the memo is used up";
  EXPECT_EQ(Burning(), 8) << "sign 3 stays lit while the figure drifts";
  const float z = Obj("alldarkeffect")->position().z;
  Seconds(1.3f);
  EXPECT_NEAR(Obj("alldarkeffect")->position().z, z + 0.9f, 1e-4);
  Seconds(0.1f);
  EXPECT_FALSE(Shown("alldarkeffect"));
  Seconds(1.7f);
  EXPECT_FALSE(Shown("daemon"));
  EXPECT_FALSE(Shown("guard"));
  EXPECT_TRUE(Obj("darksphere")->GetComponent<TouchArea>()->enabled);
  EXPECT_EQ(saved::Get(store, saved::kDaemon), 1);
}

// The signs can be learnt from the hint's answer: the memo never taken must not be left
// to fill a hand once the daemon is gone, nor come back with Continue.
TEST_F(DaemonTest, SignsDrawnWithoutTheMemoBurnItOnItsLedge) {
  ASSERT_TRUE(Shown("signhint"));
  // The same three signs as one list of 7 + 5 + 8 points, this time with the memo still lying in
  // the scene.
  Draw({3, 1, 4, 5, 1, 2, 3, 5, 2, 4, 1, 3, 2, 1, 5, 2, 4, 3, 5, 4});
  EXPECT_FALSE(Shown("signhint"));
  EXPECT_EQ(saved::Get(store, saved::kSignHint), 1);
  Seconds(3.5f);
  ASSERT_EQ(saved::Get(store, saved::kDaemon), 1);
  saved::Set(store, saved::kSignHint, 0);  // as a save from before the memo burnt out
  engine->LoadScene("GameScene");
  Frames(1);
  gm().Load();
  // The daemon's key alone must hide the memo here, since the memo's own key was set back to 0.
  EXPECT_FALSE(Shown("signhint"));
}

TEST_F(DaemonTest, ARepeatedLineOrLeavingTheViewStartsOver) {
  Draw({3, 1, 4, 5, 1, 2, 3});
  ASSERT_EQ(daemon().signstep(), 1);
  Draw({5, 2});
  // Clears the log so that the count covers just the one touch that follows.
  audio.played.clear();
  Draw({2});
  EXPECT_EQ(audio.Count("firemagic"), 0) << "the current point again: nothing";
  EXPECT_EQ(Burning(), 2);
  Draw({5});
  EXPECT_EQ(daemon().signstep(), 0) << "the line 2-5 burned already";
  EXPECT_EQ(Burning(), 0);
  EXPECT_TRUE(Shown("lefteye"));
  EXPECT_FLOAT_EQ(ColourOf(5).g, 0.5f);
  Draw({4});
  EXPECT_EQ(Burning(), 0) << "the first touch after a reset only picks a start";

  daemon().FireOff();
  Draw({3, 1, 4, 5, 1, 2, 3});
  ASSERT_EQ(daemon().signstep(), 1);
  gm().Back();
  EXPECT_EQ(daemon().signstep(), 0);
  EXPECT_TRUE(Shown("lefteye")) << "closing the view undoes the signs";
}

TEST_F(DaemonTest, WithoutFireNothingAndTheDarkSphereNeedsAFreeHand) {
  magic().HoldReset();
  Draw({1, 2});
  // Points are numbered from 1 here, so 0 means that no start has been picked.
  EXPECT_EQ(daemon().firefirst(), 0);
  gm().TouchDaemon();
  EXPECT_TRUE(Shown("daemontext")) << "the daemon still stands";
  Obj("daemon")->SetActive(false);
  for (int i = 1; i < ItemManager::kSlots; ++i) items().Receive(items().keyimage);
  gm().TouchDaemon();
  EXPECT_TRUE(Shown("darksphere")) << "full hands: it stays where it lies";
  EXPECT_FALSE(saved::Has(store, saved::kDarkSphere));
  items().Empty(2);
  // Closes the gap: slot 2 was emptied, yet the sphere lands in slot 5, because the later items
  // have moved down.
  items().UseItem();
  gm().TouchDaemon();
  EXPECT_FALSE(Shown("darksphere"));
  EXPECT_EQ(items().SlotOf(items().darksphereimage), 5);
  EXPECT_EQ(saved::Get(store, saved::kDarkSphere), 1);
}

TEST_F(DaemonTest, TheSignMemoIsTakenFromTheMainViewAndContinueKeepsTheDaemonAway) {
  // The fixture starts in the daemon's view, and the memo is taken from the main one.
  gm().Back();
  gm().TouchSignHint();
  EXPECT_FALSE(Shown("signhint"));
  EXPECT_EQ(saved::Get(store, saved::kSignHint), 1);
  gm().TouchDaemon();
  EXPECT_TRUE(Shown("hintbutton")) << "the memo taken, the daemon's view offers the hint";
  saved::Set(store, saved::kDaemon, 1);
  engine->LoadScene("GameScene");
  Frames(1);
  gm().Load();
  EXPECT_FALSE(Shown("daemon"));
  EXPECT_FALSE(Shown("alldarkeffect"));
  EXPECT_FALSE(Shown("signhint"));
  EXPECT_TRUE(Obj("darksphere")->GetComponent<TouchArea>()->enabled);
}

}  // namespace
}  // namespace ts::testing
