/*
 * Tests the solver's model of the game against the game's own store, from single states up to the
 * search for an ending. States go through ToStore into a MemoryStore and come back through
 * FromStore, which gives no value and an error text when the store does not fit. Named milestones
 * serve as mid-game starting points, and a Driver plays the scripts of moves. The last test plays
 * the walkthrough itself and holds the resulting stores against those milestones.
 */
#include "tools/solve/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"

namespace ts::solve {
namespace {

// Returns a copy, so a test may edit the state freely. An unknown name throws, so a renamed
// milestone fails by name instead of testing some default state.
State Milestone(const std::string& name) {
  for (const auto& m : Milestones())
    if (name == m.name) return m.state;
  throw std::logic_error("no milestone " + name);
}

TEST(SolverState, StoreRoundTripKeepsEveryMilestone) {
  for (const auto& m : Milestones()) {
    MemoryStore store;
    ToStore(m.state, store);
    std::string error;
    std::optional<State> back = FromStore(store, &error);
    ASSERT_TRUE(back) << m.name << ": " << error;
    EXPECT_EQ(back->Encode(), m.state.Encode()) << m.name;
    EXPECT_EQ(back->Describe(), m.state.Describe()) << m.name;
  }
}

// Absent keys are no error: an empty store reads as a new game, with the wand already in slot 0.
TEST(SolverState, FreshStoreIsANewGame) {
  MemoryStore store;
  std::optional<State> s = FromStore(store);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Encode(), NewGame().Encode());
  EXPECT_EQ(s->SlotOf(kWand), 0);
}

// Five items fill slots 0 to 4, so the dark sphere comes last at 4; an item not held answers -1.
TEST(SolverState, InventoryIsLaidOutInTableOrder) {
  State s = Milestone("the daemon gone");
  EXPECT_EQ(s.SlotOf(kWand), 0);
  EXPECT_EQ(s.SlotOf(kCrystal), 1);
  EXPECT_EQ(s.SlotOf(kDarkSphere), 4);
  EXPECT_EQ(s.SlotOf(kSignMemo), -1);
  EXPECT_EQ(s.ItemCount(), 5);
}

TEST(SolverState, RefusesValuesTheGameNeverWrites) {
  struct Case {
    const char* what;
    void (*tamper)(Store&);
    const char* named;
  };
  // Each case spoils one key of an otherwise valid new game, so the refusal can come only from
  // that key. The wand is already in slot 0, which makes a 1 in saveimages3 the second one.
  const Case cases[] = {
      {"pool value", [](Store& s) { s.SetInt("Water", 5); }, "\"Water\" holds 5"},
      {"handle", [](Store& s) { s.SetInt("Handle", 0); }, "\"Handle\" holds 0"},
      {"flag", [](Store& s) { s.SetInt("Statue", 2); }, "\"Statue\" holds 2"},
      {"picture index", [](Store& s) { s.SetInt("saveimages2", 12); }, "\"saveimages2\" holds 12"},
      {"item twice", [](Store& s) { s.SetInt("saveimages3", 1); }, "the wand twice"},
      {"position", [](Store& s) { s.SetFloat("savecamerax", 3); }, "no room's centre"},
  };
  for (const Case& c : cases) {
    MemoryStore store;
    ToStore(NewGame(), store);
    c.tamper(store);
    std::string error;
    EXPECT_FALSE(FromStore(store, &error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
  }
}

// A move is played through the scene: its taps reach what they name or it is refused,
// saying which tap failed and why.
TEST(SolverDriver, PlaysAMoveThroughTheGame) {
  Driver driver;
  Move code;
  for (const Move& m : MovesFrom(NewGame()))
    if (m.name == "enter the blue box code") code = m;
  // If no move had the name, code is still empty and the test stops here rather than playing
  // nothing.
  ASSERT_FALSE(code.script.empty());
  Outcome o = driver.Apply(NewGame(), code);
  ASSERT_TRUE(o.applied) << o.failure;
  EXPECT_EQ(o.after.Get("BlueBoxKeyOpen"), 1);
  EXPECT_NE(std::find(o.views.begin(), o.views.end(), "BlueBoxCamera"), o.views.end());

  // Written by hand, since it must ask for something a new game does not allow. It starts from
  // NewGame() again, not from the outcome above.
  Outcome refused = driver.Apply(NewGame(), {"walk through door 1", "tap RightButton\ntap Walk1\n"});
  EXPECT_FALSE(refused.applied);
  EXPECT_NE(refused.failure.find("Door1Body"), std::string::npos) << refused.failure;
}

TEST(SolverSearch, EndingReachedFromTheStatueGone) {
  MemoryStore store;
  ToStore(Milestone("the statue gone"), store);
  std::string error;
  // Comparing with an optional holding true fails both on false and on no answer at all; the error
  // text is printed in either case.
  EXPECT_EQ(CanReachEnding(store, {}, &error), std::optional<bool>(true)) << error;
}

// The crystal gone with the statue still standing was a dead end until Continue learnt to
// complete a rise cut short: the store a game killed mid-rise leaves now reaches the ending.
TEST(SolverSearch, TheCrystalGoneMidRiseStillReachesTheEnding) {
  State cut = Milestone("the statue gone");
  // Statue is 1 once it is gone, so 0 stands it up again while the rest of the milestone, the
  // crystal's absence included, stays.
  cut.keys[KeyIndex("Statue")] = 0;
  MemoryStore store;
  ToStore(cut, store);
  std::string error;
  EXPECT_EQ(CanReachEnding(store, {}, &error), std::optional<bool>(true)) << error;
}

}  // namespace
}  // namespace ts::solve

namespace ts::solve {
namespace {

// Needs a name other than Milestone: unnamed namespaces inside the same namespace of one source
// file are one namespace, so a second Milestone would be a redefinition.
State MilestoneNamed(const std::string& name) {
  for (const auto& m : Milestones())
    if (name == m.name) return m.state;
  throw std::logic_error("no milestone " + name);
}

// The milestones are states of real play: the walkthrough's store at each of them (the
// dark room with the crystal left in its box is off its way).
TEST(SolverMilestones, AreWhereTheWalkthroughPasses) {
  const std::string path = std::string(TS_TEST_DATA_DIR) + "/../scenarios/walkthrough.txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::pair<const char*, const char*> marks[] = {
      {"the dark room lit", "expect int LightOn 1"},
      {"passage 3 open", "expect int WarpRoom3 1"},
      {"the daemon gone", "expect int saveimages4 8"},
      {"the chaos room on", "expect int ChaosRoomOn 1"},
      {"the statue gone", "expect int saveimages2 0"},
  };
  for (auto [name, mark] : marks) {
    std::string prefix;
    size_t k = 0;
    // Collects the script up to and including the first line equal to the mark, so the mark's own
    // expect runs too. A mark on the third line gives k = 2 and three lines of prefix; k reaching
    // lines.size() means it was not found.
    for (; k < lines.size(); ++k) {
      prefix += lines[k] + "\n";
      if (lines[k] == mark) break;
    }
    ASSERT_LT(k, lines.size()) << mark;
    AppOptions options;
    options.headless = true;
    options.store = "memory";
    options.lang = "en";
    std::ostringstream trace, out, err;
    // A new host with a memory store for each mark, so every prefix plays from the start of the
    // game.
    HeadlessHost host(options, trace);
    ASSERT_EQ(ScriptRunner(path, host, out, err).RunText(prefix), 0) << name << ": " << err.str();
    std::string error;
    std::optional<State> s = FromStore(*host.GameEngine().services().store, &error);
    ASSERT_TRUE(s) << name << ": " << error;
    EXPECT_EQ(s->Describe(), MilestoneNamed(name).Describe()) << name;
  }
}

}  // namespace
}  // namespace ts::solve
