#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/SaveRepair.h"
#include "inventory/ItemManager.h"

namespace ts::saved {
namespace {

using Keys = std::map<std::string, int>;
using Item = ItemManager::Item;

// A store the walkthrough could leave: every key of `keys`, the rest of the inventory empty.
MemoryStore Fill(const Keys& keys) {
  MemoryStore store;
  for (int s = 0; s < ItemManager::kSlots; ++s)
    store.SetInt("saveimages" + std::to_string(s), 0);
  for (const auto& [k, v] : keys) store.SetInt(k, v);
  return store;
}

// Progress before the chaos room: both spheres taken (here joined and still carried).
const Keys kSpheresTaken = {{"ChaosRoomTrigger", 1}, {"ChaosRoomOn", 1}, {"LightSphere", 1},
                            {"DarkSphere", 1}};

Keys With(Keys base, const Keys& more) {
  for (const auto& [k, v] : more) base[k] = v;
  return base;
}

struct Case {
  const char* name;
  Keys store;
  Keys completed;  // what the repair must write; empty: the store is left as it is
};

TEST(SaveRepair, CompletesWhatAnInterruptedSequenceWasAboutToSave) {
  const Case cases[] = {
      // Closed mid-sequence, each one found by the snapshot proof over the walkthrough.
      {"sphere set on the statue, chaos not yet ended", kSpheresTaken,
       {{"ChaosFinish", 1}, {"ChaosRoomOn", 0}}},
      {"calming flash still growing",
       With(kSpheresTaken, {{"ChaosFinish", 1}}), {{"ChaosRoomOn", 0}}},
      {"first flash still growing", {{"ChaosRoomTrigger", 1}}, {{"ChaosRoomOn", 1}}},
      {"crystal set on the statue, statue still rising",
       With(kSpheresTaken, {{"ChaosFinish", 1}, {"ChaosRoomOn", 0}, {"WarpClystal", 1}}),
       {{"Statue", 1}}},
      {"third sign drawn, daemon still backing away", {{"SignHint", 1}}, {{"Daemon", 1}}},
      {"pool still filling",
       {{"BlockUp0", 1}, {"BlockUp1", 0}, {"Handle", 1}, {"Fall", 0}, {"Water", 0}},
       {{"Water", 1}}},

      // Resting states that look alike but are not interrupted: nothing to write.
      {"chaos sphere still carried",
       With(kSpheresTaken, {{"saveimages0", Item::kChaosSphere}}), {}},
      {"light sphere not joined yet",
       With(kSpheresTaken, {{"saveimages0", Item::kLightSphereOff},
                            {"saveimages1", Item::kDarkSphere}}), {}},
      {"chaos on, dark sphere not taken yet",
       {{"ChaosRoomTrigger", 1}, {"ChaosRoomOn", 1}, {"LightSphere", 1}}, {}},
      {"crystal still carried after the chaos",
       With(kSpheresTaken, {{"ChaosFinish", 1}, {"ChaosRoomOn", 0}, {"WarpClystal", 1},
                            {"saveimages2", Item::kWarpClystal}}), {}},
      {"crystal never taken from its box",
       With(kSpheresTaken, {{"ChaosFinish", 1}, {"ChaosRoomOn", 0}}), {}},
      {"statue gone", With(kSpheresTaken, {{"ChaosFinish", 1}, {"ChaosRoomOn", 0},
                                           {"WarpClystal", 1}, {"Statue", 1}}), {}},
      {"memo still carried", {{"SignHint", 1}, {"saveimages3", Item::kSignMemo}}, {}},
      {"memo never picked up", {}, {}},
      {"daemon gone", {{"SignHint", 1}, {"Daemon", 1}}, {}},
      {"pool filled", {{"BlockUp0", 1}, {"BlockUp1", 0}, {"Handle", 1}, {"Water", 1}}, {}},
      {"pool frozen", {{"BlockUp0", 1}, {"BlockUp1", 0}, {"Handle", 1}, {"Water", 2}}, {}},
      {"water sent to the key tank",
       {{"BlockUp0", 1}, {"BlockUp1", 0}, {"Handle", -1}, {"Water", 0}}, {}},
      {"waterfall frozen", {{"BlockUp0", 1}, {"BlockUp1", 0}, {"Handle", 1}, {"Fall", 1}}, {}},
      {"only one block moved", {{"BlockUp0", 1}, {"BlockUp1", 1}, {"Handle", 1}}, {}},
      {"candles part way", {{"FireStep", 3}}, {}},
      // The candles' own per-frame step lights the room again after a restore.
      {"candles solved, room light not yet on", {{"FireStep", 4}}, {}},
      {"room lit", {{"FireStep", 4}, {"LightOn", 1}}, {}},
      {"candle put out after the light came on", {{"FireStep", 2}, {"LightOn", 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store = Fill(c.store);
    const std::vector<std::string> wrote = CompleteInterrupted(store);
    Keys expected = With(c.store, c.completed);
    for (const auto& [k, v] : expected) EXPECT_EQ(store.GetInt(k), v) << k;
    std::map<std::string, int> seen;
    for (const std::string& k : wrote) ++seen[k];
    EXPECT_EQ(seen.size(), c.completed.size());
    for (const auto& [k, v] : c.completed) EXPECT_EQ(seen[k], 1) << k;

    // Completing is done once: a second restore of the same store writes nothing more.
    EXPECT_TRUE(CompleteInterrupted(store).empty());
  }
}

}  // namespace
}  // namespace ts::saved
