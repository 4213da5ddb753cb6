#pragma once

// Proves the game winnable: a breadth-first search over the saved states a player can
// reach, each move played through the real game (the scene file, the components, taps
// through picking) on a memory store. See tools/solve/README.md.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace ts::solve {

// The saved keys that gate progress; the state holds one value for each, in this order.
// Left out on purpose: the pose (the room stands for it), the read flags of the books and
// the map, the item book's place, the metal boards, the memories and "FireHintOn": no step
// that decides progress reads them.
inline constexpr const char* kStateKeys[] = {
    "DoorKeyOpen1", "DoorOpen1",      "DoorOpen2",     "DoorKeyOpen2",    "DoorOpen4",
    "WarpRoom0",    "WarpRoom1",      "WarpRoom2",     "WarpRoom3",       "WarpRoom4",
    "BlueBoxKeyOpen", "BlueBoxCapOpen", "WarpClystal", "GreenBoxKeyOpen", "GreenBoxCapOpen",
    "Hammer",       "BlockUp0",       "BlockUp1",      "Water",           "Handle",
    "GetKey",       "Fall",           "CandleFire0",   "CandleFire1",     "CandleFire2",
    "CandleFire3",  "FireStep",       "LightOn",       "LightSphere",     "SignHint",
    "Daemon",       "DarkSphere",     "ChaosRoomTrigger", "ChaosRoomOn",  "ChaosFinish",
    "Statue",       "TreasureBoxCapOpen",
};
inline constexpr int kKeyCount = sizeof(kStateKeys) / sizeof(kStateKeys[0]);
int KeyIndex(const char* name);  // throws for a name not in the table

// Items by their index in the inventory's picture table; the light sphere's two pictures
// count as one item (the game switches them by where the player stands).
enum Item : int {
  kWand = 1, kCrystal = 2, kLightSphere = 4, kHammer = 5, kKey = 6, kSignMemo = 7,
  kDarkSphere = 8, kChaosSphere = 9,
};
inline constexpr int kSlots = 6;

// Rooms by their warp number; their centres are where a restored player stands.
inline constexpr int kRooms = 6;
const char* RoomName(int room);

struct State {
  std::array<int32_t, kKeyCount> keys{};
  int room = 0;
  uint32_t items = 0;  // bit i: item i is in the inventory
  bool ending = false; // the treasure box started the ending: the goal

  int Get(const char* key) const { return keys[KeyIndex(key)]; }
  bool Has(Item item) const { return items >> item & 1u; }
  int ItemCount() const;
  // Slot of an item as a restore lays the inventory out (items in table order), or -1.
  int SlotOf(Item item) const;
  std::string Encode() const;  // one string per distinct state
  std::string Describe() const;  // the keys that differ from a new game, the room, items
};

// The state a fresh store continues into: what a new game writes before the first move.
State NewGame();
// Reads the state out of a store; nullopt when a saved value is not one the game writes
// (named in `error`).
std::optional<State> FromStore(Store& store, std::string* error = nullptr);
// Writes a store that Continue restores to `state`, facing north in the room's centre.
void ToStore(const State& state, Store& store);

// One move: a player's action as taps (a play script, the runner's commands), from the
// main view in the room's centre facing north.
struct Move {
  std::string name;
  std::string script;
  bool ending = false;  // the move that opens the treasure box when it is free
  // Only shows something (a view, a message, a hint situation) or changes what no state
  // key holds: played until every view and situation has been seen.
  bool probe = false;
};
// Every move worth trying from `state`, built from the one table of solutions.
std::vector<Move> MovesFrom(const State& state);
// Each candle lit or put out on its own, in the dark room: the search plays these once,
// from a dark room with every candle out, to show that every flame set it leads to can
// be put out again (MovesFrom has the candles only as the order and as all put out).
std::vector<Move> CandleMoves(const State& state);

// What one move did, as the game played it.
struct Outcome {
  bool applied = false;       // every tap reached its target
  std::string failure;        // why not, when not
  State after;
  std::vector<std::string> views;  // every view active at some frame
  uint64_t situations = 0;    // bit i: hint situation i held at some frame
  bool handsFull = false;     // an item found all six slots taken
  std::string fault;          // the game threw, or the store read back is broken
};

// One running game in memory. Apply restores the state into the store, continues from
// the title, plays the move and runs frames until the controls are free again.
class Driver {
 public:
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  Outcome Apply(const State& from, const Move& move);
  // The scene's views and the hint table's situations, by name, for coverage.
  std::vector<std::string> AllViews();
  std::vector<std::string> AllSituations();

 private:
  struct Impl;
  Impl* m_impl;
};

struct Limits {
  long maxStates = 1'000'000;
  double maxSeconds = 600;
  int threads = 1;
  bool stopAtEnding = false;  // stop as soon as the ending is found
};

struct Report {
  long states = 0;
  long moves = 0;          // moves played
  bool exhaustive = false; // every reached state had all its moves played
  bool endingReached = false;
  int longestSolution = -1;     // the longest shortest way to the ending, in moves
  std::vector<std::string> longestPath;  // the moves to the state it starts from
  int solutionLength = -1;      // the shortest way from the start
  std::vector<std::string> solution;
  struct DeadEnd {
    std::string state;
    std::vector<std::string> path;  // the moves from the start that lead to it
  };
  std::vector<DeadEnd> deadEnds;    // expanded states from which the ending is out of reach
  std::vector<DeadEnd> handsFull;   // moves that found the inventory full
  std::vector<DeadEnd> faults;      // the game failed
  int maxItems = 0;
  // The candles on their own: how many states (flame set, order step, light) the single
  // candles reach from the dark room with every candle out, and those from which all
  // candles cannot be put out again with the order at its start, or the room not lit.
  long candleStates = 0;
  std::vector<DeadEnd> candleDeadEnds;
  std::vector<std::string> unreachedViews;
  std::vector<std::string> unreachedSituations;
  double seconds = 0;
};

// The saved states at the walkthrough's milestones, from a new game to the statue gone:
// seeds for searches that must stay short (the whole game is too large to search in a
// test's time).
struct Milestone {
  const char* name;
  State state;
};
std::vector<Milestone> Milestones();

// The search from `start` (a new game unless given).
Report Explore(const Limits& limits, std::ostream* progress = nullptr,
               std::optional<State> start = std::nullopt);
void Print(const Report& report, std::ostream& out);
// Adds a search's findings to `into`: counts add up, a view or situation stays unreached
// only when neither search reached it, and `into` is exhaustive only if both were.
void Merge(Report& into, const Report& from);

// Can the ending still be reached from the game saved in `store`? Searches from its
// state; `nullopt` when the limits ran out first (or the store is not a state the game
// writes, told in `error`).
std::optional<bool> CanReachEnding(Store& store, const Limits& limits = {},
                                   std::string* error = nullptr);

}  // namespace ts::solve
