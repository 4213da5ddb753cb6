/*
 * Searches the game's states breadth-first by playing the game headless. A State is written to the
 * store, the scene is loaded again, a move's script is tapped through, and the store read back is
 * the next State. MovesFrom proposes scripts, Driver::Apply plays one of them, and Explore merges
 * the outcomes into a graph level by level, then walks that graph backwards for shortest solutions
 * and dead ends. Each driver has its own game, so moves play in parallel, while the graph changes
 * only between levels.
 */
#include "tools/solve/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "app/core/AppOptions.h"
#include "app/core/HostSession.h"
#include "app/core/ScriptRunner.h"
#include "core/GameManager.h"
#include "frontend/EndingManager.h"
#include "hints/HintManager.h"
#include "inventory/ItemManager.h"
#include "platform/Adverts.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/Input.h"

namespace ts::solve {

namespace {

// The solutions of the transient puzzles, the one place the solver knows them from. The
// persistent puzzles (blocks, handle, water, candles) are not here: the search finds them.
struct Solutions {
  int blueBox[6] = {1, 3, 1, 2, 3, 2};  // code buttons in order
  int doorDials[4] = {2, 0, 3, 1};      // presses of door 1's dials 1..4 from their start
  int greenBox[3] = {-4, 1, 6};         // letter dials: up (negative) or down presses
  int candles[4] = {3, 1, 4, 2};        // candles (scene numbers) in the order they are lit
  // The daemon's three signs in one stroke of fire points, sign after sign.
  int signs[20] = {3, 1, 4, 5, 1, 2, 3, 5, 2, 4, 1, 3, 2, 1, 5, 2, 4, 3, 5, 4};
};
constexpr Solutions kSolutions;

// The centre of a room on the floor plane. ToStore writes it as the saved camera position and
// RoomAt turns that position back into a room number.
struct RoomInfo {
  const char* name;
  float x, z;
};
// The order is fixed by other code: RoomMoves switches on these indices, and warp destination n is
// room n + 1.
constexpr RoomInfo kRoomInfo[kRooms] = {
    {"hall", 0, 0},      {"spring", -10, 0}, {"pool", 10, 0},
    {"dark room", 10, 10}, {"daemon room", -10, 10}, {"chaos room", 0, 10},
};

// Values a key may hold in a store the game wrote.
bool Allowed(const char* key, int v) {
  if (!std::strcmp(key, "Handle")) return v == 1 || v == -1;
  if (!std::strcmp(key, "Water") || !std::strcmp(key, "Fall")) return v >= 0 && v <= 2;
  if (!std::strcmp(key, "FireStep")) return v >= 0 && v <= 4;
  // All other keys are flags. A new key with more values needs its own line above, or FromStore
  // rejects the store.
  return v == 0 || v == 1;
}

// Accepts a position less than one unit from a centre on both axes, and gives -1 when none fits.
// Centres lie at least ten units apart, so two can never match.
int RoomAt(float x, float z) {
  int best = -1;
  for (int r = 0; r < kRooms; ++r)
    if (std::fabs(kRoomInfo[r].x - x) < 1 && std::fabs(kRoomInfo[r].z - z) < 1) best = r;
  return best;
}

}  // namespace

// Throws on an unknown name, so a misspelt key in a move or milestone stops the run instead of
// touching another key's value.
int KeyIndex(const char* name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (!std::strcmp(kStateKeys[i], name)) return i;
  throw std::logic_error(std::string("not a state key: ") + name);
}

const char* RoomName(int room) { return room >= 0 && room < kRooms ? kRoomInfo[room].name : "?"; }

int State::ItemCount() const { return __builtin_popcount(items); }

// The slot, counted from 0, is the number of held items with a lower number. With items 1, 4 and 6
// held, two bits lie below bit 6, so item 6 is in slot 2. This matches the layout ToStore writes;
// -1 when the item is not held.
int State::SlotOf(Item item) const {
  if (!Has(item)) return -1;
  return __builtin_popcount(items & ((1u << item) - 1));
}

// One byte each for room and ending, four for the item bits, then one per key. This string is the
// state's identity in the search, so a new field of State that matters must be added here, or
// different states merge. A byte is enough for the key values Allowed accepts, -1 to 4.
std::string State::Encode() const {
  std::string s;
  s.reserve(kKeyCount + 6);
  s.push_back(static_cast<char>(room));
  s.push_back(static_cast<char>(ending));
  for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>(items >> (8 * b)));
  for (int32_t v : keys) s.push_back(static_cast<char>(v));
  return s;
}

namespace {
const char* ItemName(int i) {
  switch (i) {
    case kWand: return "wand";
    case kCrystal: return "crystal";
    case kLightSphere: return "light sphere";
    case kHammer: return "hammer";
    case kKey: return "key";
    case kSignMemo: return "sign memo";
    case kDarkSphere: return "dark sphere";
    case kChaosSphere: return "chaos sphere";
  }
  return "?";
}
}  // namespace

std::string State::Describe() const {
  if (ending) return "the ending";
  std::ostringstream out;
  out << RoomName(room) << "; items:";
  for (int i = 1; i <= 9; ++i)
    if (Has(static_cast<Item>(i))) out << " " << ItemName(i) << ",";
  out << " keys:";
  // Only keys that differ from a new game are printed: a turned handle shows as Handle=-1, an
  // untouched one not at all.
  const State fresh = NewGame();
  for (int i = 0; i < kKeyCount; ++i)
    if (keys[i] != fresh.keys[i]) out << " " << kStateKeys[i] << "=" << keys[i];
  return out.str();
}

// The one definition of the starting values. FromStore fills missing keys from it, and ToStore and
// Describe compare against it, so a changed default reaches all three.
State NewGame() {
  State s;
  s.keys[KeyIndex("BlockUp1")] = 1;
  s.keys[KeyIndex("Handle")] = 1;
  s.items = 1u << kWand;
  return s;
}

// Reads a store strictly: a value out of range, a position at no room's centre, or an unknown or
// repeated item gives nullopt, with the reason in `error` if that is not null. Driver::Apply reads
// every played move back through here, so odd values written by the game surface as faults.
std::optional<State> FromStore(Store& store, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<State> {
    if (error) *error = why;
    return std::nullopt;
  };
  State s = NewGame();
  for (int i = 0; i < kKeyCount; ++i) {
    const char* key = kStateKeys[i];
    if (!store.HasKey(key)) continue;  // the scene start writes the defaults of a new game
    int v = store.GetInt(key);
    if (!Allowed(key, v))
      return fail(std::string("\"") + key + "\" holds " + std::to_string(v) +
                  ", a value the game never writes");
    s.keys[i] = v;
  }
  s.room = RoomAt(store.GetFloat("savecamerax"), store.GetFloat("savecameraz"));
  if (s.room < 0)
    return fail("the saved position (" + std::to_string(store.GetFloat("savecamerax")) + ", " +
                std::to_string(store.GetFloat("savecameraz")) + ") is no room's centre");
  // Without the first slot's key no inventory was saved, and the new game's items stay. With it
  // the slots alone decide, so even the starting wand must be found in them.
  if (store.HasKey("saveimages0")) {
    s.items = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
      std::string key = "saveimages" + std::to_string(slot);
      int v = store.GetInt(key);
      if (v < 0 || v > 9)
        return fail("\"" + key + "\" holds " + std::to_string(v) + ", not an item picture");
      if (v == 3) v = kLightSphere;  // glowing or dark, the same sphere
      if (v == 0) continue;
      if (s.items >> v & 1u) return fail("\"" + key + "\": the " + ItemName(v) + " twice");
      // Only the fact of holding the item is kept, not its slot. Inventories that differ just in
      // order become one state, which keeps the search smaller.
      s.items |= 1u << v;
    }
  }
  return s;
}

// Replaces the whole store with `state`. The room must be a valid index, as it is used unchecked
// for the position. The ending is not stored.
void ToStore(const State& state, Store& store) {
  store.DeleteAll();
  const State fresh = NewGame();
  // Zeros are left out unless a new game starts the key at something else. BlockUp1 at 0 has to be
  // written, for instance, because a missing key would be read back as its default of 1.
  for (int i = 0; i < kKeyCount; ++i)
    if (state.keys[i] != 0 || fresh.keys[i] != 0) store.SetInt(kStateKeys[i], state.keys[i]);
  store.SetInt("bookup", 1);
  store.SetFloat("savecamerax", kRoomInfo[state.room].x);
  store.SetFloat("savecameraz", kRoomInfo[state.room].z);
  store.SetFloat("savecamerarot", 0.0f);
  int slot = 0;
  for (int i = 1; i <= 9; ++i)
    if (state.Has(static_cast<Item>(i))) store.SetInt("saveimages" + std::to_string(slot++), i);
  // Empty slots are written as 0 rather than left out. With nothing held, saveimages0 would
  // otherwise be missing and FromStore would hand back the starting wand.
  for (; slot < kSlots; ++slot) store.SetInt("saveimages" + std::to_string(slot), 0);
  store.EndFrame();
}

// ---------------------------------------------------------------------------------------
// The moves.

namespace {

// From north in the room's centre to `yaw`.
std::string Face(int yaw) {
  switch (yaw) {
    case 90: return "tap RightButton\n";
    case 180: return "tap RightButton\ntap RightButton\n";
    case 270: return "tap LeftButton\n";
  }
  // Yaw 0 needs no tap. Any other angle that is not a quarter turn ends up here too, so callers
  // must pass 0, 90, 180 or 270.
  return "";
}

std::string Tap(const std::string& target) { return "tap " + target + "\n"; }

// From one facing to another with the turn buttons.
std::string Turn(int from, int to) { return Face(((to - from) % 360 + 360) % 360); }

// Candles 1 and 2 stand on the north side of the dark room, 3 and 4 on the south.
int CandleYaw(int candle) { return candle <= 2 ? 0 : 180; }
// Buttons count from 1, SlotOf from 0. The item must be held, or the name becomes ItemSlot0. The
// slot is right because Apply starts each move from a store laid out by ToStore.
std::string Slot(const State& s, Item item) { return Tap("ItemSlot" + std::to_string(s.SlotOf(item) + 1)); }

// The fall in the spring shows one of its three looks.
std::string FallObject(const State& s) {
  switch (s.Get("Fall")) {
    case 1: return "FallIce";
    case 2: return "BrokenFallIce";
  }
  return "FallWater";
}

// Lists what to try in the room of `s`. A move need not be possible: the game refuses a script
// that does not fit, and Explore drops it. The state is asked mainly where the script depends on
// it, as for an item's slot. Each script starts facing north in the room's centre.
void RoomMoves(const State& s, std::vector<Move>& m) {
  auto add = [&](std::string name, std::string script, bool ending = false) {
    m.push_back({std::move(name), std::move(script), ending});
  };
  // A probe is there for the views and hint situations it shows, and Explore stops playing probes
  // once it has seen them all. A move that changes the state must go through `add`, or later
  // states would lack that edge.
  auto probe = [&](std::string name, std::string script) {
    m.push_back({std::move(name), std::move(script), false, true});
  };
  switch (s.room) {
    case 0: {  // hall
      std::string code = Tap("Table") + Tap("BlueBox");
      for (int b : kSolutions.blueBox) code += Tap("@BlueBoxManager.PushButton(" + std::to_string(b) + ")");
      add("enter the blue box code", code);
      add("touch the blue box", Tap("Table") + Tap("BlueBox"));
      probe("read the memo", Tap("Table") + Tap("Memo"));
      probe("look at the picture", Tap("Picture"));
      probe("look at the map", Face(180) + Tap("Map"));
      probe("touch the exit door", Face(180) + Tap("ExitDoor"));
      // The dial counts {2, 0, 3, 1} become two taps on DoorKeyDial1, none on dial 2, three on
      // dial 3 and one on dial 4.
      std::string dials = Face(90) + Tap("Door1Body") + Tap("Door1Body");
      for (int d = 0; d < 4; ++d)
        for (int k = 0; k < kSolutions.doorDials[d]; ++k) dials += Tap("DoorKeyDial" + std::to_string(d + 1));
      add("set door 1's dials", dials + "frames 1\n");
      add("open door 1", Face(90) + Tap("Door1Body") + Tap("Door1Body"));
      add("walk through door 1", Face(90) + Tap("Walk1"));
      add("walk through the arch", Face(270) + Tap("Walk0"));
      // The map's clue, then the waterfall it points to.
      probe("look at the map, then at the waterfall",
          Face(180) + Tap("Map") + Tap("BackButton") + Tap("RightButton") + Tap("Walk0") +
              Tap("RightButton") + Tap(FallObject(s)));
      break;
    }
    case 1: {  // spring
      // The moves on the fall are offered whatever its state, as the tapped object names the look
      // each one needs.
      add("freeze the waterfall", Tap("FallWater") + Tap("FreezeButton") + Tap("FallWater"));
      add("melt the frozen waterfall", Tap("FallIce") + Tap("FireButton") + Tap("FallIce"));
      add("melt the broken ice", Tap("BrokenFallIce") + Tap("FireButton") + Tap("BrokenFallIce"));
      probe("touch the waterfall", Tap(FallObject(s)) + Tap(FallObject(s)));
      if (s.Has(kHammer))
        add("break the ice with the hammer", Tap("FallIce") + Slot(s, kHammer) + Tap("FallIce"));
      add("walk through passage 3", Tap("Walk3"));
      add("walk through the arch", Face(90) + Tap("Walk0"));
      add("turn the handle", Face(180) + Tap("Handle") + Tap("Handle"));
      add("take the sign memo", Face(180) + Tap("SignMemo"));
      add("take the key from the tank", Face(270) + Tap("Tank") + Tap("KeyReach"));
      probe("look into the tank hole", Face(270) + Tap("Tank") + Tap("TankHole") + Tap("GravityButton") +
                                        Tap("TankHole"));
      break;
    }
    case 2: {  // pool
      for (int b = 1; b <= 2; ++b) {
        std::string block = "Block" + std::to_string(b);
        add("move block " + std::to_string(b) + " with gravity",
            Face(90) + Tap(block) + Tap("GravityButton") + Tap(block));
        probe("look at emit hole " + std::to_string(b),
            Face(90) + Tap(block) + Tap("EmitHole" + std::to_string(b)));
      }
      add("freeze the pool", Tap("Door2Body") + Tap("FreezeButton") + Tap("Water"));
      add("touch door 2 once", Tap("Door2Body"));
      add("touch door 2 twice", Tap("Door2Body") + Tap("Door2Body"));
      add("walk through door 2", Tap("Walk2"));
      add("walk back through door 1", Face(270) + Tap("Walk1"));
      probe("bring the item book down and read it",
          Face(180) + Tap("ItemBook") + Tap("GravityButton") + Tap("ItemBook") + "wait 1.6\n" +
              Tap("BackButton") + Tap("ItemBook"));
      probe("read the chaos hint book", Face(180) + Tap("ChaosHintBook"));
      for (int b = 1; b <= 2; ++b) {
        std::string board = "MetalBoard" + std::to_string(b);
        probe("move metal board " + std::to_string(b), Face(180) + Tap(board) + Tap(board) +
                                                          Tap("GravityButton") + Tap(board));
      }
      break;
    }
    case 3: {  // dark room
      // The candles as two moves: lit in the order, or all put out (last lit first, which
      // takes the order back to its start). Every other flame set is explored on its own
      // (CandleMoves, checked by the search once), and each of them can be put out.
      bool anyLit = false;
      // Flame keys count from 0 and stands from 1: candle 3 burns when CandleFire2 is set.
      for (int c = 0; c < 4; ++c) anyLit |= s.Get(("CandleFire" + std::to_string(c)).c_str()) != 0;
      if (!anyLit) {
        std::string script;
        // Facing is carried from candle to candle, since only the script's start faces north. The
        // order 3, 1, 4, 2 alternates south and north, so each candle needs a half turn, two taps
        // of RightButton.
        int yaw = 0;
        for (int c : kSolutions.candles) {
          std::string stand = "CandleStand" + std::to_string(c);
          script += Turn(yaw, CandleYaw(c)) + Tap(stand) + Tap("FireButton") + Tap(stand);
          yaw = CandleYaw(c);
          // Back leaves the candle's view before the next turn. After the last candle no turn
          // follows, so none is needed.
          if (c != kSolutions.candles[3]) script += Tap("BackButton");
        }
        add("light the candles in their order", script);
      } else {
        std::string script;
        int yaw = 0;
        for (int k = 3; k >= 0; --k) {
          int c = kSolutions.candles[k];
          // A partly lit set comes through here as well. Candles already out are passed over, and
          // `yaw` stays at the last one visited.
          if (!s.Get(("CandleFire" + std::to_string(c - 1)).c_str())) continue;
          std::string stand = "CandleStand" + std::to_string(c);
          script += Turn(yaw, CandleYaw(c)) + Tap(stand) + Tap(stand) + Tap("FireOff") + Tap("BackButton");
          yaw = CandleYaw(c);
        }
        add("put out every candle", script);
      }
      std::string letters = Tap("HammerTable") + Tap("GreenBox");
      for (int d = 0; d < 3; ++d) {
        // The sign picks the direction and the size the count: {-4, 1, 6} becomes PushUp(0) four
        // times, PushDown(1) once and PushDown(2) six times.
        int n = kSolutions.greenBox[d];
        for (int k = 0; k < std::abs(n); ++k)
          letters += Tap(std::string("@GreenBoxManager.") + (n < 0 ? "PushUp(" : "PushDown(") +
                         std::to_string(d) + ")");
      }
      add("spell the green box's word", letters + "frames 1\n");
      add("touch the green box", Tap("HammerTable") + Tap("GreenBox"));
      probe("look at the painting", Face(90) + Tap("Paint"));
      add("touch door 2 once", Face(180) + Tap("Door2Body"));
      add("touch door 2 twice", Face(180) + Tap("Door2Body") + Tap("Door2Body"));
      add("take the light sphere", Face(180) + "frames 1\n" + Tap("LightSphere"));
      add("walk back through door 2", Face(180) + Tap("Walk2"));
      break;
    }
    case 4: {  // daemon room
      std::string signs = Tap("Daemon") + Tap("FireButton");
      for (int p : kSolutions.signs) signs += Tap("FirePoint" + std::to_string(p));
      add("draw the three signs", signs);
      probe("touch the daemon", Tap("Daemon") + Tap("DaemonInView"));
      // Once the daemon has gone, the dark sphere itself opens the daemon's view (a
      // Continue, or Back, after the daemon left); right after it leaves, the view is open.
      add("take the dark sphere", s.Get("Daemon") ? Tap("DarkSphere") + Tap("DarkSphere")
                                                  : Tap("Daemon") + Tap("DarkSphere"));
      if (s.Has(kKey))
        add("use the key on door 4", Face(90) + Tap("Door3Body") + Slot(s, kKey) + Tap("Door3Body"));
      add("open door 4", Face(90) + Tap("Door3Body") + Tap("Door3Body"));
      add("walk through door 4", Face(90) + Tap("Walk4"));
      add("walk back through passage 3", Face(180) + Tap("Walk3"));
      for (int b = 3; b <= 4; ++b) {
        std::string board = "MetalBoard" + std::to_string(b);
        probe("move metal board " + std::to_string(b), Face(270) + Tap(board) + Tap(board) +
                                                          Tap("GravityButton") + Tap(board));
      }
      break;
    }
    case 5: {  // chaos room
      if (s.Has(kChaosSphere))
        add("set the chaos sphere on the statue", Tap("Statue") + Slot(s, kChaosSphere) + Tap("Statue"));
      if (s.Has(kCrystal))
        add("set the warp crystal on the statue", Tap("Statue") + Slot(s, kCrystal) + Tap("Statue"));
      probe("touch the statue", Tap("Statue") + Tap("Statue"));
      // While the statue stands before the treasure table, the table shows at its sides
      // only: touched there, as a player would.
      std::string table = s.Get("Statue") ? Tap("TreasureTable") : "tapat 150 1150\n";
      // The only move flagged as ending: Apply then gives it a fixed run of frames and looks for
      // the ending's background, instead of waiting for the controls.
      add("open the treasure box", table + Tap("TreasureBox"), true);
      probe("read the treasure table's books", table + Tap("TreasureHintBook") + Tap("MemoryBook"));
      probe("read the tombstone", Face(90) + Tap("TombStone"));
      probe("touch the wall", Face(180) + Tap("ClosedWall"));
      add("walk back through door 4", Face(270) + Tap("Walk4"));
      // The statue's hints differ by which books were read: both, or the chaos book only.
      if (s.Has(kCrystal) && s.Get("WarpRoom1") && s.Get("WarpRoom4")) {
        // The trip to the pool (WarpRoom1) and back to the chaos room (WarpRoom4) has to be one
        // script. Every move starts from a newly loaded scene, so whatever State does not hold is
        // lost between two moves.
        std::string warp = Slot(s, kCrystal) + Slot(s, kCrystal) + Tap("CheckWarpCrystalWarp");
        std::string chaosBook = Tap("ChaosHintBook") + "tapat 540 900\n" + Tap("ChaosHintBookTextBack");
        // Brought down, the book leaves its close-up: it is read from the main view.
        std::string itemBook = Tap("ItemBook") + Tap("GravityButton") + Tap("ItemBook") + "wait 1.6\n" +
                               Tap("BackButton") + Tap("ItemBook") + "tapat 540 900\ntapat 540 900\n" +
                               Tap("ItemBookTextBack");
        std::string back = warp + Tap("WarpRoom4") + Tap("Statue");
        probe("read the chaos book, then look at the statue",
            warp + Tap("WarpRoom1") + Face(180) + chaosBook + back);
        probe("read both books, then look at the statue",
            warp + Tap("WarpRoom1") + Face(180) + itemBook + chaosBook + back);
      }
      break;
    }
  }
}

}  // namespace

// One toggle for each candle, lighting it or putting it out as its flame key says; empty outside
// the dark room. Only CheckCandles plays these. Four candles have 16 flame sets, which in the main
// search would multiply with the states of everything else.
std::vector<Move> CandleMoves(const State& s) {
  std::vector<Move> m;
  if (s.room != 3) return m;
  for (int c = 1; c <= 4; ++c) {
    std::string stand = "CandleStand" + std::to_string(c);
    std::string face = Face(CandleYaw(c));
    if (s.Get(("CandleFire" + std::to_string(c - 1)).c_str()))
      m.push_back({"put out candle " + std::to_string(c), face + Tap(stand) + Tap(stand) + Tap("FireOff")});
    else
      m.push_back({"light candle " + std::to_string(c), face + Tap(stand) + Tap("FireButton") + Tap(stand)});
  }
  return m;
}

// The ending has no moves. Elsewhere the room's moves come first, then those that need only items.
// The warp moves add the door number to the index of WarpRoom0, so WarpRoom0 to WarpRoom4 must
// stay next to each other in kStateKeys. Door n leads to room n + 1, so the hall is no
// destination.
std::vector<Move> MovesFrom(const State& s) {
  std::vector<Move> m;
  if (s.ending) return m;
  RoomMoves(s, m);
  // The warp crystal's panel: every destination its passage has opened.
  if (s.Has(kCrystal))
    for (int door = 0; door <= 4; ++door)
      if (s.keys[KeyIndex("WarpRoom0") + door])
        m.push_back({"warp to the " + std::string(RoomName(door + 1)),
                     Slot(s, kCrystal) + Slot(s, kCrystal) + Tap("CheckWarpCrystalWarp") +
                         Tap("WarpRoom" + std::to_string(door))});
  // The two spheres joined, from either one's check panel.
  if (s.Has(kLightSphere) && s.Has(kDarkSphere)) {
    m.push_back({"join the spheres from the light sphere",
                 Slot(s, kLightSphere) + Slot(s, kLightSphere) + Slot(s, kDarkSphere) +
                     Tap("CheckLightSphereOnCombine")});
    m.push_back({"join the spheres from the dark sphere",
                 Slot(s, kDarkSphere) + Slot(s, kDarkSphere) + Slot(s, kLightSphere) +
                     Tap("CheckDarkSphereCombine")});
  }
  return m;
}

// ---------------------------------------------------------------------------------------
// The driver.

namespace {

class SilentAdverts : public FakeAdverts {
 public:
  SilentAdverts() { loadsSucceed = false; }
};

// Lets ScriptRunner drive a HostSession and calls onFrame after each engine frame, which is how a
// driver sees views and messages that appear only while a script runs.
class SolverHost : public RunnerHost {
 public:
  explicit SolverHost(const AppOptions& options)
      : m_host(options, m_audio, m_adverts, m_input, m_trace) {}
  Engine& GameEngine() override { return m_host.engine(); }
  void Frame(float dt) override {
    m_host.engine().Frame(dt);
    if (onFrame) onFrame();
  }
  void Restart() override { m_host.Restart(); }
  void ScreenSize(int& width, int& height) override {
    width = m_host.session().services().screenWidth;
    height = m_host.session().services().screenHeight;
  }
  FakeAdverts* ScriptedAdverts() override { return &m_adverts; }
  std::function<void()> onFrame;

 private:
  std::ostringstream m_trace;
  SilentAudio m_audio;
  SilentAdverts m_adverts;
  Input m_input;
  // Must stay the last member: it is constructed with the ones above, and so is also destroyed
  // before them.
  HostSession m_host;
};

// The first component of type T, or null. It scans the whole scene, so Bind keeps what it finds
// instead of searching on every frame.
template <class T>
T* Find(Scene& scene) {
  for (Component* c : scene.components())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

AppOptions SolverOptions() {
  AppOptions o;
  o.headless = true;
  o.store = "memory";
  o.lang = "en";
  o.noAds = true;
  return o;
}

}  // namespace

// `watching` is null except while a move's script and the frames after it run, so that frames of
// the title screen are not recorded.
struct Driver::Impl {
  SolverHost host{SolverOptions()};
  // Filled while a move plays.
  Outcome* watching = nullptr;
  // Borrowed from the current scene and valid only as long as it lives. Observe compares the
  // scene's address on each watched frame and binds again after a change.
  Scene* scene = nullptr;
  GameManager* game = nullptr;
  ItemManager* items = nullptr;

  void Bind() {
    scene = &host.GameEngine().scene();
    game = Find<GameManager>(*scene);
    items = Find<ItemManager>(*scene);
    if (!game || !items) throw std::runtime_error("the scene has no GameManager or ItemManager");
  }

  // Adds what the current frame shows to the watched outcome and never removes anything, so a view
  // or message that lasts a single frame still counts.
  void Observe() {
    if (!watching) return;
    if (&host.GameEngine().scene() != scene) Bind();
    if (Camera* view = scene->ActiveView()) {
      const std::string& name = view->gameObject()->name();
      if (std::find(watching->views.begin(), watching->views.end(), name) == watching->views.end())
        watching->views.push_back(name);
    }
    auto rows = HintManager::Situations();
    // Bit i stands for row i, the order AllSituations returns the names in. The 64-bit mask limits
    // how many rows there can be.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].holds(*game)) watching->situations |= uint64_t{1} << i;
    if (items->handsfulltext && items->handsfulltext->activeSelf()) watching->handsFull = true;
  }

  // True when the runner returns 0. `error` is filled either way with what the script printed as
  // errors, without trailing newlines so that it fits into a one-line report.
  bool Run(const std::string& name, const std::string& script, std::string& error) {
    std::ostringstream out, err;
    ScriptRunner runner(name, host, out, err);
    int code = runner.RunText(script);
    error = err.str();
    while (!error.empty() && error.back() == '\n') error.pop_back();
    return code == 0;
  }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) host.Frame(ScriptRunner::kFrameTime);
  }
};

Driver::Driver() : m_impl(new Impl) {
  // The callback keeps this driver's address, so the driver must stay in place; Explore holds its
  // drivers by unique_ptr.
  m_impl->host.onFrame = [this] { m_impl->Observe(); };
}
Driver::~Driver() { delete m_impl; }

// Plays one move from `from` and reads the result out of the store. `applied` false with a
// `failure` means that the game refused the script, an ordinary outcome. `fault` means that
// something broke, and it can come with `applied` true. Otherwise `after` is the new state.
Outcome Driver::Apply(const State& from, const Move& move) {
  Impl& d = *m_impl;
  Outcome o;
  try {
    Engine& engine = d.host.GameEngine();
    Store& store = *engine.services().store;
    // The order matters: the store must hold the state before the scene that starts from it loads,
    // and Bind must follow the load, which replaces the objects its pointers name.
    ToStore(from, store);
    engine.LoadScene(engine.scene().name());
    d.Bind();
    // The title's waits (its buttons after 1 s, the game 0.5 s after the press) pass in
    // one long frame each: nothing on the title counts frames.
    d.host.Frame(1.05f);
    std::string error;
    if (!d.Run("continue", "tap ContinueButton\n", error)) {
      o.fault = "Continue failed: " + error;
      return o;
    }
    d.host.Frame(0.55f);
    d.Frames(1);
    // Watching begins only after Continue, so the title's views do not count as reached by the
    // move.
    d.watching = &o;
    o.applied = d.Run(move.name, move.script, o.failure);
    if (o.applied) {
      if (move.ending) {
        d.Frames(75);
      } else {
        // Until the controls are free: every timed sequence locks them while it runs.
        for (int k = 0; k < 900 && d.game->guard->activeSelf(); ++k) d.Frames(1);
        // Still locked after the 900 frames allowed above: a sequence that does not end becomes a
        // fault instead of hanging the search.
        if (d.game->guard->activeSelf()) o.fault = "the controls stayed locked";
        d.Frames(2);
      }
    }
    // `o` is local to this call. The next move's title frames would write through a stale pointer
    // if this were left set.
    d.watching = nullptr;
    if (!o.applied) return o;
    std::string why;
    std::optional<State> after = FromStore(store, &why);
    if (!after) {
      o.fault = "the store read back is broken: " + why;
      return o;
    }
    o.after = *after;
    // FromStore cannot tell the ending, as the store has no key for it, so it is read from the
    // scene: the ending's background must be showing.
    if (move.ending) {
      auto* ending = Find<EndingManager>(*d.scene);
      o.after.ending = ending && ending->endingbackground &&
                       ending->endingbackground->gameObject()->activeSelf();
    }
  } catch (const std::exception& e) {
    // An exception counts as a fault of this one move. Let out of a worker thread it would end the
    // program; caught here, the driver goes on, as the next move loads the scene again.
    d.watching = nullptr;
    o.applied = false;
    o.fault = std::string("the game failed: ") + e.what();
  }
  return o;
}

std::vector<std::string> Driver::AllViews() {
  std::vector<std::string> names;
  for (Component* c : m_impl->host.GameEngine().scene().components())
    if (auto* camera = dynamic_cast<Camera*>(c); camera && !camera->ui)
      names.push_back(c->gameObject()->name());
  return names;
}

std::vector<std::string> Driver::AllSituations() {
  std::vector<std::string> names;
  for (const auto& row : HintManager::Situations()) names.push_back(row.name);
  return names;
}

// ---------------------------------------------------------------------------------------
// The search.

namespace {

// Vectors in parallel, indexed by state number, with `index` finding the number from
// State::Encode. Numbers follow the order of discovery, so in a breadth-first search depth never
// falls as they rise. A new per-state vector must also grow in Add.
struct Graph {
  std::vector<State> states;
  std::unordered_map<std::string, int> index;
  std::vector<int> parent;
  std::vector<int> parentMove;  // into moveNames
  std::vector<int> depth;
  std::vector<char> expanded;
  std::vector<std::vector<std::pair<int, int>>> succ;  // (state, move name)
  std::vector<std::string> moveNames;
  std::unordered_map<std::string, int> moveIndex;

  int MoveId(const std::string& name) {
    auto [it, fresh] = moveIndex.emplace(name, static_cast<int>(moveNames.size()));
    if (fresh) moveNames.push_back(name);
    return it->second;
  }

  // Adds a state once; returns its number.
  int Add(const State& s, int from, int move) {
    // The size before the push is the number the new state gets. A state met again keeps its first
    // parent and depth, which in a breadth-first search belong to a shortest path.
    auto [it, fresh] = index.emplace(s.Encode(), static_cast<int>(states.size()));
    if (fresh) {
      states.push_back(s);
      parent.push_back(from);
      parentMove.push_back(move);
      depth.push_back(from < 0 ? 0 : depth[from] + 1);
      expanded.push_back(0);
      succ.emplace_back();
    }
    return it->second;
  }

  // Climbs from state i to the start, whose parent is -1, and reverses the names into playing
  // order. The start itself gives an empty path.
  std::vector<std::string> PathTo(int i) const {
    std::vector<std::string> path;
    for (; parent[i] >= 0; i = parent[i]) path.push_back(moveNames[parentMove[i]]);
    std::reverse(path.begin(), path.end());
    return path;
  }
};

struct Result {
  bool done = false;  // every move of the state was played
  std::vector<std::pair<Move, Outcome>> outcomes;
};

bool CandlesOut(const State& s) {
  for (int c = 0; c < 4; ++c)
    if (s.Get(("CandleFire" + std::to_string(c)).c_str())) return false;
  return true;
}

// The single candles from the first dark room reached with every candle out: every flame
// set they reach must lead back to all out with the order at its start, and to the lit room.
void CheckCandles(const Graph& global, Driver& driver, Report& report) {
  int from = -1;
  for (size_t i = 0; i < global.states.size() && from < 0; ++i)
    if (global.expanded[i] && global.states[i].room == 3 && CandlesOut(global.states[i]) &&
        global.states[i].Get("FireStep") == 0)
      from = static_cast<int>(i);
  // Without such a state there is nothing to check, and the report's candle fields stay as they
  // were.
  if (from < 0) return;
  Graph g;
  g.Add(global.states[from], -1, -1);
  // The list grows while this loop runs and serves as its queue, so the size is read anew each
  // time and states are reached by index, not by iterator.
  for (size_t i = 0; i < g.states.size(); ++i) {
    g.expanded[i] = 1;
    for (const Move& m : CandleMoves(g.states[i])) {
      Outcome o = driver.Apply(g.states[i], m);
      // Each toggle was chosen to fit the state's own flames, so here, unlike in Explore, a
      // refused move is reported as a fault too.
      if (!o.applied || !o.fault.empty()) {
        auto path = g.PathTo(static_cast<int>(i));
        path.push_back(m.name);
        report.faults.push_back({g.states[i].Describe() + ": " + (o.fault.empty() ? o.failure : o.fault), path});
        continue;
      }
      int to = g.Add(o.after, static_cast<int>(i), g.MoveId(m.name));
      // Moves that change nothing get no edge. The move number is a plain 0 because the passes
      // below use only the target; paths come from parentMove.
      if (to != static_cast<int>(i)) g.succ[i].push_back({to, 0});
    }
  }
  report.candleStates = static_cast<long>(g.states.size());
  const int n = static_cast<int>(g.states.size());
  // Marks each state from which one that meets `target` can be reached. It starts with the targets
  // themselves and sweeps over all edges until a sweep adds nothing, so cycles do no harm.
  auto reaches = [&](auto target) {
    std::vector<char> ok(n, 0);
    for (int i = 0; i < n; ++i) ok[i] = target(g.states[i]);
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < n; ++i)
        if (!ok[i])
          for (auto [to, move] : g.succ[i])
            if (ok[to]) {
              ok[i] = 1;
              changed = true;
              break;
            }
    }
    return ok;
  };
  // Flames out is not enough: the chaos room milestone has every candle out with FireStep at 2. A
  // state that cannot reach both this reset and the lit room is a dead end.
  auto out = reaches([](const State& s) { return CandlesOut(s) && s.Get("FireStep") == 0; });
  auto lit = reaches([](const State& s) { return s.Get("FireStep") == 4 && s.Get("LightOn") == 1; });
  for (int i = 0; i < n; ++i)
    if (!out[i] || !lit[i]) report.candleDeadEnds.push_back({g.states[i].Describe(), g.PathTo(i)});
}

}  // namespace

// Searches from `start`, or from a new game without one. Workers play the moves of one level and
// only read the graph; once they have joined, this thread alone merges the results. The passes
// after the loop fill in the solutions, dead ends and unreached views.
Report Explore(const Limits& limits, std::ostream* progress, std::optional<State> start) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };

  Report report;
  Graph g;
  const int threads = std::max(1, limits.threads);
  std::vector<std::unique_ptr<Driver>> drivers;
  for (int t = 0; t < threads; ++t) drivers.push_back(std::make_unique<Driver>());
  const std::vector<std::string> allViews = drivers[0]->AllViews();
  const std::vector<std::string> allSituations = drivers[0]->AllSituations();
  std::vector<std::string> seenViews;
  uint64_t seenSituations = 0;

  g.Add(start ? *start : NewGame(), -1, -1);
  size_t next = 0;  // first state not yet expanded, in breadth-first order
  bool stopped = false;
  double lastProgress = 0;

  while (next < g.states.size() && !stopped) {
    // One level at a time, shared among the drivers; merged in order, so the graph does
    // not depend on the number of threads.
    const size_t levelStart = next, levelEnd = g.states.size();
    // Sized before any thread starts, so it never moves. The cursor hands out each index once, so
    // no two workers write the same slot.
    std::vector<Result> results(levelEnd - levelStart);
    std::atomic<size_t> cursor{next};
    std::atomic<bool> timeUp{false};
    // With all situations seen the low bits are all ones, so adding 1 gives the next power of two:
    // for three, 7 + 1 = 8. The shift needs fewer than 64 situations. Taken once per level, before
    // the threads start, so which probes are skipped does not depend on their timing.
    const bool covered = seenViews.size() >= allViews.size() &&
                         seenSituations + 1 == uint64_t{1} << allSituations.size();
    auto work = [&](Driver& driver) {
      for (;;) {
        // Checked between states, not between moves, so a state is played in full or not at all.
        // Each worker may overrun the limit by the moves of one state.
        if (elapsed() > limits.maxSeconds) {
          timeUp = true;
          return;
        }
        size_t i = cursor++;
        if (i >= levelEnd) return;
        Result& r = results[i - levelStart];
        for (Move& m : MovesFrom(g.states[i])) {
          if (m.probe && covered) continue;
          Outcome o = driver.Apply(g.states[i], m);
          r.outcomes.emplace_back(std::move(m), std::move(o));
        }
        r.done = true;
      }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(*drivers[t]));
    // This thread works too, with driver 0, which is why the pool starts at 1.
    work(*drivers[0]);
    for (auto& t : pool) t.join();

    for (size_t i = levelStart; i < levelEnd; ++i) {
      Result& r = results[i - levelStart];
      // Merging ends at the first gap even if later states were played, so that the expanded
      // states are always an unbroken run from the first.
      if (!r.done) {
        stopped = true;  // not reached before the time ran out
        break;
      }
      // Tested before each state is merged, so one state's outcomes can still carry the graph past
      // the limit.
      if (static_cast<long>(g.states.size()) >= limits.maxStates) {
        stopped = true;
        break;
      }
      g.expanded[i] = 1;
      for (auto& [move, o] : r.outcomes) {
        ++report.moves;
        for (const std::string& v : o.views)
          if (std::find(seenViews.begin(), seenViews.end(), v) == seenViews.end()) seenViews.push_back(v);
        seenSituations |= o.situations;
        const int id = g.MoveId(move.name);
        if (std::getenv("TS_SOLVE_DEBUG"))
          std::cerr << "MOVE " << i << " " << move.name << " applied=" << o.applied << " fault=" << o.fault
                    << " -> " << o.after.Describe() << "\n";
        // The state after a faulty move stays out of the graph, even if the move applied. Its
        // views and situations have already been counted above.
        if (!o.fault.empty()) {
          auto path = g.PathTo(static_cast<int>(i));
          path.push_back(move.name);
          report.faults.push_back({g.states[i].Describe() + ": " + o.fault, path});
          continue;
        }
        if (!o.applied) {
          if (std::getenv("TS_SOLVE_DEBUG"))
            std::cerr << g.states[i].Describe() << " | " << move.name << ": " << o.failure << "\n";
          continue;
        }
        if (o.handsFull) {
          auto path = g.PathTo(static_cast<int>(i));
          path.push_back(move.name);
          report.handsFull.push_back({g.states[i].Describe(), path});
        }
        if (o.after.Encode() == g.states[i].Encode()) {
          if (std::getenv("TS_SOLVE_DEBUG"))
            std::cerr << g.states[i].Describe() << " | " << move.name << ": no change\n";
          continue;
        }
        int to = g.Add(o.after, static_cast<int>(i), id);
        // Kept even when the target was known already: the backward passes need every way into a
        // state, not only the one from its parent.
        g.succ[i].push_back({to, id});
        if (o.after.ending) report.endingReached = true;
      }
      next = i + 1;
      if (limits.stopAtEnding && report.endingReached) {
        stopped = true;
        break;
      }
    }
    if (timeUp) stopped = true;
    if (progress && elapsed() - lastProgress > 10) {
      lastProgress = elapsed();
      *progress << "  " << g.states.size() << " states, " << next << " expanded, depth "
                << g.depth[next < g.depth.size() ? next : g.depth.size() - 1] << ", "
                << static_cast<int>(elapsed()) << " s" << std::endl;
    }
  }

  // The workers have joined, so driver 0 is free. This runs even when a limit stopped the search,
  // and the time limit does not bound it.
  CheckCandles(g, *drivers[0], report);
  const int n = static_cast<int>(g.states.size());
  report.states = n;
  if (std::getenv("TS_SOLVE_DEBUG"))
    for (int i = 0; i < n; ++i) std::cerr << "state " << i << ": " << g.states[i].Describe() << "\n";
  // CanReachEnding answers "no" only on the strength of this flag, so a search cut short must
  // leave it false.
  report.exhaustive = !stopped && next == g.states.size();
  for (const State& s : g.states) report.maxItems = std::max(report.maxItems, s.ItemCount());

  // Reverse reachability: distance to the ending, and whether a state not yet expanded
  // lies ahead (then a state the ending is not found from is only unknown, not dead).
  std::vector<std::vector<int>> pred(n);
  // The search stored its edges forwards; turned round, one pass from the endings serves all
  // states at once.
  for (int i = 0; i < n; ++i)
    for (auto [to, move] : g.succ[i]) pred[to].push_back(i);
  // Moves to the nearest ending, -1 while none is known. All endings enter the queue together at
  // 0, so the first visit to a state gives its shortest distance.
  std::vector<int> toEnd(n, -1);
  std::deque<int> queue;
  for (int i = 0; i < n; ++i)
    if (g.states[i].ending) {
      toEnd[i] = 0;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    int i = queue.front();
    queue.pop_front();
    for (int p : pred[i])
      if (toEnd[p] < 0) {
        toEnd[p] = toEnd[i] + 1;
        queue.push_back(p);
      }
  }
  std::vector<char> unknownAhead(n, 0);
  for (int i = 0; i < n; ++i)
    if (!g.expanded[i] && !g.states[i].ending) {
      unknownAhead[i] = 1;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    int i = queue.front();
    queue.pop_front();
    for (int p : pred[i])
      if (!unknownAhead[p]) {
        unknownAhead[p] = 1;
        queue.push_back(p);
      }
  }
  int longest = -1;
  for (int i = 0; i < n; ++i) {
    // Being strict, the comparison keeps the lowest-numbered state among equals.
    if (toEnd[i] > report.longestSolution) {
      report.longestSolution = toEnd[i];
      longest = i;
    }
    // A dead end needs all three: its moves were played, no ending was found from it, and no
    // unexpanded state lies ahead that might still lead to one.
    if (g.expanded[i] && toEnd[i] < 0 && !unknownAhead[i])
      report.deadEnds.push_back({g.states[i].Describe(), g.PathTo(i)});
  }
  // This is the way from the start to that state, not its solution from there on.
  if (longest >= 0) report.longestPath = g.PathTo(longest);
  if (toEnd[0] >= 0) {
    report.solutionLength = toEnd[0];
    // From distance 3 it steps to a successor at 2, then 1, then 0. Such a successor exists
    // because the distance was set through that very edge. The break is needed as `i` has changed
    // while the inner loop still runs over the old state's edges.
    for (int i = 0; toEnd[i] > 0;) {
      for (auto [to, move] : g.succ[i])
        if (toEnd[to] == toEnd[i] - 1) {
          report.solution.push_back(g.moveNames[move]);
          i = to;
          break;
        }
    }
  }
  for (const std::string& v : allViews)
    if (std::find(seenViews.begin(), seenViews.end(), v) == seenViews.end())
      report.unreachedViews.push_back(v);
  for (size_t i = 0; i < allSituations.size(); ++i)
    if (!(seenSituations >> i & 1u)) report.unreachedSituations.push_back(allSituations[i]);
  report.seconds = elapsed();
  return report;
}

namespace {
void PrintPath(const std::vector<std::string>& path, std::ostream& out) {
  out << "    moves (" << path.size() << "):";
  for (const std::string& m : path) out << " " << m << ";";
  out << "\n";
}
}  // namespace

void Print(const Report& r, std::ostream& out) {
  out << "states: " << r.states << " (" << (r.exhaustive ? "exhaustive" : "NOT exhaustive: a limit stopped the search")
      << "), moves played: " << r.moves << ", " << static_cast<int>(r.seconds) << " s\n";
  out << "ending reached: " << (r.endingReached ? "yes" : "no") << "\n";
  if (r.solutionLength >= 0) {
    out << "shortest solution from the start: " << r.solutionLength << " moves\n";
    PrintPath(r.solution, out);
  }
  out << "longest shortest solution: " << r.longestSolution << " moves, from the state reached by\n";
  PrintPath(r.longestPath, out);
  out << "most items held at once: " << r.maxItems << " of " << kSlots << "\n";
  out << "candles on their own: " << r.candleStates << " states, "
      << r.candleDeadEnds.size() << " that cannot be put out or lit in order again\n";
  // The count above covers all entries, but at most 20 are printed with their paths; the lists
  // below do the same.
  for (size_t i = 0; i < r.candleDeadEnds.size() && i < 20; ++i) {
    out << "  " << r.candleDeadEnds[i].state << "\n";
    PrintPath(r.candleDeadEnds[i].path, out);
  }
  out << "dead ends: " << r.deadEnds.size() << "\n";
  for (size_t i = 0; i < r.deadEnds.size() && i < 20; ++i) {
    out << "  " << r.deadEnds[i].state << "\n";
    PrintPath(r.deadEnds[i].path, out);
  }
  out << "full inventory met: " << r.handsFull.size() << "\n";
  for (size_t i = 0; i < r.handsFull.size() && i < 20; ++i) {
    out << "  " << r.handsFull[i].state << "\n";
    PrintPath(r.handsFull[i].path, out);
  }
  out << "faults: " << r.faults.size() << "\n";
  for (size_t i = 0; i < r.faults.size() && i < 20; ++i) {
    out << "  " << r.faults[i].state << "\n";
    PrintPath(r.faults[i].path, out);
  }
  out << "views never reached: " << r.unreachedViews.size();
  for (const std::string& v : r.unreachedViews) out << " " << v;
  out << "\nhint situations never reached: " << r.unreachedSituations.size();
  for (const std::string& s : r.unreachedSituations) out << " '" << s << "'";
  out << "\n";
}

namespace {
// Keys are changed one by one, but room and items are replaced outright, so each caller gives the
// complete inventory.
State With(State s, std::initializer_list<std::pair<const char*, int>> keys, int room,
           std::initializer_list<Item> items) {
  for (auto [key, value] : keys) s.keys[KeyIndex(key)] = value;
  s.room = room;
  s.items = 0;
  for (Item i : items) s.items |= 1u << i;
  return s;
}
}  // namespace

// Hand-written states from which a search can start deep in the game. Each is built on an earlier
// one and inherits the keys it does not name, so a change to `lit` reaches every later milestone.
std::vector<Milestone> Milestones() {
  const State fresh = NewGame();
  State lit = With(fresh,
                   {{"BlueBoxKeyOpen", 1}, {"BlueBoxCapOpen", 1}, {"WarpClystal", 1},
                    {"DoorKeyOpen1", 1}, {"DoorOpen1", 1}, {"WarpRoom1", 1}, {"BlockUp0", 1},
                    {"BlockUp1", 0}, {"Water", 2}, {"DoorOpen2", 1}, {"WarpRoom2", 1},
                    {"CandleFire0", 1}, {"CandleFire1", 1}, {"CandleFire2", 1},
                    {"CandleFire3", 1}, {"FireStep", 4}, {"LightOn", 1}},
                   3, {kWand, kCrystal});
  // The blue box can wait: the dark room reached with the crystal still in it.
  State dark = With(lit,
                    {{"BlueBoxKeyOpen", 0}, {"BlueBoxCapOpen", 0}, {"WarpClystal", 0},
                     {"CandleFire0", 0}, {"CandleFire1", 0}, {"CandleFire2", 0},
                     {"CandleFire3", 0}, {"FireStep", 0}, {"LightOn", 0}},
                    3, {kWand});
  State passage = With(lit,
                       {{"GreenBoxKeyOpen", 1}, {"GreenBoxCapOpen", 1}, {"Hammer", 1},
                        {"WarpRoom0", 1}, {"Fall", 2}, {"WarpRoom3", 1}},
                       4, {kWand, kCrystal, kHammer});
  State daemon = With(passage,
                      {{"Handle", -1}, {"GetKey", 1}, {"SignHint", 1}, {"Daemon", 1},
                       {"DarkSphere", 1}},
                      4, {kWand, kCrystal, kHammer, kKey, kDarkSphere});
  // Keys record what was taken, items what is still held: GetKey, LightSphere and DarkSphere stay
  // 1 although the key and both spheres have left the inventory.
  State chaos = With(daemon,
                     {{"CandleFire0", 0}, {"CandleFire1", 0}, {"CandleFire2", 0},
                      {"CandleFire3", 0}, {"FireStep", 2}, {"DoorOpen2", 0}, {"LightSphere", 1},
                      {"DoorKeyOpen2", 1}, {"DoorOpen4", 1}, {"WarpRoom4", 1},
                      {"ChaosRoomTrigger", 1}, {"ChaosRoomOn", 1}},
                     5, {kWand, kCrystal, kHammer, kChaosSphere});
  State statue = With(chaos, {{"ChaosFinish", 1}, {"ChaosRoomOn", 0}, {"Statue", 1}}, 5,
                      {kWand, kHammer});
  return {{"a new game", fresh},
          {"the dark room, the crystal left in its box", dark},
          {"the dark room lit", lit},
          {"passage 3 open", passage},
          {"the daemon gone", daemon},
          {"the chaos room on", chaos},
          {"the statue gone", statue}};
}

// Combines searches from different starts. States and moves are summed, so a state met by both
// counts twice. The solution from the start stays that of `into`. Begin with the first search's
// own report, not an empty one, since its unreached lists can only shrink.
void Merge(Report& into, const Report& from) {
  into.states += from.states;
  into.moves += from.moves;
  into.exhaustive = into.exhaustive && from.exhaustive;
  into.endingReached = into.endingReached || from.endingReached;
  if (from.longestSolution > into.longestSolution) {
    into.longestSolution = from.longestSolution;
    into.longestPath = from.longestPath;
  }
  for (auto list : {&Report::deadEnds, &Report::handsFull, &Report::faults, &Report::candleDeadEnds})
    (into.*list).insert((into.*list).end(), (from.*list).begin(), (from.*list).end());
  into.maxItems = std::max(into.maxItems, from.maxItems);
  into.candleStates = std::max(into.candleStates, from.candleStates);
  // A view is unreached only if no search reached it: {a, b} merged with {b, c} leaves {b}.
  auto keepCommon = [](std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::erase_if(a, [&](const std::string& x) { return std::find(b.begin(), b.end(), x) == b.end(); });
  };
  keepCommon(into.unreachedViews, from.unreachedViews);
  keepCommon(into.unreachedSituations, from.unreachedSituations);
  into.seconds += from.seconds;
}

// True once the ending is found, false only after an exhaustive search without it, and nullopt
// when the store cannot be read or a limit came first; `error` then says which, if given.
std::optional<bool> CanReachEnding(Store& store, const Limits& limits, std::string* error) {
  std::optional<State> start = FromStore(store, error);
  if (!start) return std::nullopt;
  Limits l = limits;
  l.stopAtEnding = true;
  Report r = Explore(l, nullptr, *start);
  if (r.endingReached) return true;
  if (r.exhaustive) return false;
  if (error) *error = "the search stopped at its limits before it found the ending";
  return std::nullopt;
}

}  // namespace ts::solve
