/*
 * Checks how taps on the three magics move the hold marker and open the explaining text. Most
 * tests tap through MagicHoldCheck and read the markers and texts with ShownOf, which reduces
 * three objects to one index. The last test builds scenes of its own to see mismatched lists
 * refused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "inventory/MagicManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class MagicManagerTest : public HubTest {
 protected:
  // -1 when no marker (or no text) is shown; fails when more than one is.
  int ShownOf(const char* const (&names)[3]) {
    int found = -1;
    for (int i = 0; i < 3; ++i)
      if (Shown(names[i])) {
        // A non-fatal check, so the loop goes on and the last object shown is returned.
        EXPECT_EQ(found, -1) << "two shown at once";
        found = i;
      }
    return found;
  }
};

TEST_F(MagicManagerTest, TapsHoldThenExplainThenMoveTheHold) {
  // One tap, with the marker and the text expected right after it; -1 means none.
  struct Step {
    int tap;
    int held;
    int text;
  };
  const std::vector<Step> sequences[] = {
      // Freeze, freeze again (its text), then fire takes over and the text goes.
      {{MagicManager::kFreeze, 1, -1}, {MagicManager::kFreeze, 1, 1}, {MagicManager::kFire, 2, -1}},
      // A third tap on the held magic keeps showing its text.
      {{0, 0, -1}, {0, 0, 0}, {0, 0, 0}, {2, 2, -1}, {0, 0, -1}},
      // Switching without reading.
      {{2, 2, -1}, {1, 1, -1}, {0, 0, -1}, {0, 0, 0}},
  };
  for (const auto& sequence : sequences) {
    // Each sequence starts on a fresh scene, so no hold or text is left over from the one before.
    engine->LoadScene("GameScene");
    EnterGame();
    int n = 0;
    for (Step s : sequence) {
      magic().MagicHoldCheck(s.tap);
      EXPECT_EQ(ShownOf(kMagicMarkers), s.held) << "tap " << n;
      EXPECT_EQ(ShownOf(kMagicTexts), s.text) << "tap " << n;
      ++n;
    }
  }
}

TEST_F(MagicManagerTest, TutorialTapsChangeNothing) {
  EnterGame();
  magic().MagicHoldCheck(MagicManager::kGravity);
  gm().tutorialmode = true;
  // Outside the tutorial these taps would open a text on the way and end with magic 2 held.
  for (int m : {0, 0, 1, 2}) magic().MagicHoldCheck(m);
  EXPECT_EQ(ShownOf(kMagicMarkers), MagicManager::kGravity);
  EXPECT_EQ(ShownOf(kMagicTexts), -1);
}

TEST_F(MagicManagerTest, HoldResetDropsTheMagicButLeavesItsText) {
  EnterGame();
  magic().MagicHoldCheck(1);
  magic().MagicHoldCheck(1);
  // The two taps above left magic 1 held with its text open; only the marker goes with the reset.
  magic().HoldReset();
  EXPECT_EQ(ShownOf(kMagicMarkers), -1);
  EXPECT_EQ(ShownOf(kMagicTexts), 1);
}

TEST_F(MagicManagerTest, ABadMagicNumberIsToldOnceAndIgnored) {
  EnterGame();
  std::vector<std::string> told;
  services.report = [&](std::string_view m) { told.emplace_back(m); };
  magic().MagicHoldCheck(MagicManager::kFire);
  // The value 3 comes twice but is told once, so three bad calls give two messages.
  for (int bad : {3, -1, 3}) magic().CallStep("MagicHoldCheck", bad);
  EXPECT_EQ(ShownOf(kMagicMarkers), MagicManager::kFire) << "the bad taps changed nothing";
  ASSERT_EQ(told.size(), 2u) << "once per bad argument";
  EXPECT_NE(told[0].find("MagicManager.MagicHoldCheck"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("argument 3 is outside 0..2"), std::string::npos) << told[0];
}

TEST_F(MagicManagerTest, MarkersMustMatchTheNamedFields) {
  // Building the scene is what must throw, so a bare set of services is enough and the fixture's
  // own engine is left alone.
  Services s;
  s.store = &store;
  s.input = &input;
  auto swapped = [](Scene& sc) {
    auto* m = sc.ComponentsOf<MagicManager>()[0];
    // Both entries remain valid markers and the count is unchanged, so only their order can give
    // the mistake away.
    std::swap(m->magicholds[0], m->magicholds[1]);
  };
  auto shortTexts = [](Scene& sc) { sc.ComponentsOf<MagicManager>()[0]->magictext.pop_back(); };
  for (const SceneTweak& tweak : {SceneTweak(swapped), SceneTweak(shortTexts)})
    EXPECT_THROW(BuildHubScene("GameScene", s, tweak), std::logic_error);
}

}  // namespace
}  // namespace ts::testing
