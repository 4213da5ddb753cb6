/*
 * Drives RecordStore over an in-memory map of slots and checks three results: the text left in the
 * slot, the reports made and the values the game still reads. A test builds a Fixture, sets up its
 * slots, opens a store on them, changes values and calls EndFrame. The constructor reads the
 * record, so planted text and refusal flags must be in place before the store is built. Changes
 * reach the slot in EndFrame, whereas a damaged record is moved aside during construction. Opening
 * another store on the same slots shows what was really saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/RecordStore.h"

namespace ts {
namespace {

// localStorage as the tests need it: a map that can be told to refuse reads or writes.
class FakeSlots : public RecordSlots {
 public:
  // Missing and Refused are separate answers: an absent key is an ordinary first start and leaves
  // error alone, while a refusal fills it. text is assigned only together with Ok.
  Status Read(const std::string& key, std::string& text, std::string& error) override {
    if (refuseReads) {
      error = "SecurityError";
      return Status::Refused;
    }
    auto it = slots.find(key);
    if (it == slots.end()) return Status::Missing;
    text = it->second;
    return Status::Ok;
  }
  // A refused write changes neither the map nor the counter, so a test can tell a failed attempt
  // from a save that went through.
  bool Write(const std::string& key, const std::string& text, std::string& error) override {
    if (refuseWrites) {
      error = "QuotaExceededError";
      return false;
    }
    slots[key] = text;
    ++writes;
    return true;
  }

  std::map<std::string, std::string> slots;
  bool refuseReads = false;
  bool refuseWrites = false;
  // Counts successful writes to any key, so a copy set aside under another key would count too.
  int writes = 0;
};

// Holds what must outlive the stores: the slots they share and the reports they make. The function
// from Report captures this, so the fixture has to stay in place while a store may still call it.
struct Fixture {
  FakeSlots slots;
  std::vector<std::string> reports;
  Reporter Report() {
    // Copies the message into a string, because a string_view does not keep the characters it
    // points to alive.
    return [this](std::string_view m) { reports.emplace_back(m); };
  }
};

// The slot used by the stores below, none of which is given a key; tests plant and inspect records
// there directly.
const char* kKey = RecordStore::kDefaultKey;

// A second tab: it continues from the first one's save but never writes over it.
TEST(RecordStore, PlayingWithoutSavingReadsTheRecordAndWritesNothing) {
  Fixture f;
  {
    RecordStore owner(f.slots, f.Report());
    owner.SetInt("Daemon", 1);
    owner.EndFrame();
  }
  const std::string saved = f.slots.slots[kKey];
  const int writes = f.slots.writes;
  RecordStore second(f.slots, f.Report());
  second.PlayWithoutSaving("in use in another tab");
  EXPECT_FALSE(second.persistent());
  EXPECT_EQ(second.GetInt("Daemon"), 1);
  // A changed value and a full erase are both tried, as either one would normally make EndFrame
  // write.
  second.SetInt("Daemon", 0);
  second.DeleteAll();
  second.EndFrame();
  EXPECT_EQ(f.slots.slots[kKey], saved);
  // The count catches a rewrite with identical text, which comparing the text alone would miss.
  EXPECT_EQ(f.slots.writes, writes);
  StoreNotices n = second.TakeNotices();
  ASSERT_EQ(n.count, 1);
  EXPECT_EQ(n.kinds[0], StoreNotice::InUse);
  EXPECT_EQ(f.reports, std::vector<std::string>{"in use in another tab"});
}

TEST(RecordStore, ValuesSurviveAReopenWithTheirTypes) {
  Fixture f;
  {
    RecordStore store(f.slots, f.Report());
    store.SetInt("bookup", 1);
    store.SetInt("Handle", -1);
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetFloat("savecamerarot", 90);
    store.SetFloat("savecamerax", 0.1f);
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    // JSON has no literal for NaN or infinity, so these values survive only if the record encodes
    // them in some other form. The negative infinity also checks that the sign is kept.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.EndFrame();
  }
  RecordStore store(f.slots, f.Report());
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(f.reports.empty());
  EXPECT_EQ(store.GetInt("bookup"), 1);
  EXPECT_EQ(store.GetInt("Handle"), -1);
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetFloat("savecamerarot"), 90.0f);
  EXPECT_EQ(store.GetFloat("savecamerax"), 0.1f);  // bit for bit, not to a tolerance
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // A key holds one type: read as the other it is 0.
  EXPECT_EQ(store.GetFloat("bookup"), 0.0f);
  EXPECT_EQ(store.GetInt("savecamerarot"), 0);
  EXPECT_FALSE(store.HasKey("Map"));
}

TEST(RecordStore, WritesOneRecordAtTheEndOfEachFrameThatChangedIt) {
  Fixture f;
  RecordStore store(f.slots, f.Report());
  store.EndFrame();
  EXPECT_EQ(f.slots.writes, 0) << "a frame without changes writes nothing";

  store.SetInt("BlockUp0", 1);
  store.SetInt("BlockUp1", 0);
  EXPECT_EQ(f.slots.writes, 0) << "nothing reaches the slot inside the frame";
  store.EndFrame();
  // Nothing changed since the previous call, so two keys and two frames still add up to one write.
  store.EndFrame();
  EXPECT_EQ(f.slots.writes, 1);

  store.DeleteAll();
  store.EndFrame();
  EXPECT_EQ(f.slots.writes, 2);
  RecordStore reopened(f.slots, f.Report());
  EXPECT_FALSE(reopened.HasKey("BlockUp0")) << "an erase is saved like any other change";
}

TEST(RecordStore, DamagedRecordIsSetAsideAndReported) {
  // Pairs a record text with a part of the reason the report must give. 4294967296 is 2^32, too
  // large for int32_t, and 1e300 fits a double but not a float, whose limit is about 3.4e38.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"format\":\"three-spells-save\",\"ver", "not valid JSON"},
      {"[1,2]", "not a Three Spells save record"},
      {R"({"format":"three-spells-save","version":7,"ints":{},"floats":{}})", "version 7"},
      {R"({"format":"three-spells-save","version":1,"ints":[]})", "must be objects"},
      {R"({"format":"three-spells-save","version":1,"ints":{"Water":4294967296},"floats":{}})",
       "ints.Water"},
      {R"({"format":"three-spells-save","version":1,"ints":{"Water":1.5},"floats":{}})",
       "ints.Water"},
      {R"({"format":"three-spells-save","version":1,"ints":{},"floats":{"savecamerax":"x"}})",
       "floats.savecamerax"},
      {R"({"format":"three-spells-save","version":1,"ints":{},"floats":{"r":1e300}})", "floats.r"},
      {R"({"format":"three-spells-save","version":1,"ints":{"k":1},"floats":{"k":1}})",
       "both an int and a float"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    Fixture f;
    f.slots.slots[kKey] = text;
    // With number 1 taken, the new damaged text has to go to number 2 and leave the older one as
    // it was.
    f.slots.slots[std::string(kKey) + ".damaged.1"] = "an older damaged record";
    RecordStore store(f.slots, f.Report());

    const std::string aside = std::string(kKey) + ".damaged.2";
    EXPECT_EQ(f.slots.slots[aside], text);
    EXPECT_EQ(f.slots.slots[std::string(kKey) + ".damaged.1"], "an older damaged record");
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_NE(f.reports[0].find(reason), std::string::npos) << f.reports[0];
    EXPECT_NE(f.reports[0].find(aside), std::string::npos) << f.reports[0];

    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("Water"));
    store.SetInt("bookup", 1);
    store.EndFrame();
    // Once the damaged text is set aside, the main slot is free again and takes new saves.
    EXPECT_EQ(RecordStore(f.slots, f.Report()).GetInt("bookup"), 1);
  }
}

TEST(RecordStore, ADeeplyNestedRecordIsDamagedNotACrash) {
  Fixture f;
  // The text before the brackets is 49 characters long, so column 305 in the expected message is
  // the 256th bracket (49 + 256). The parser stops there rather than recursing through all 100000.
  const std::string deep = R"({"format":"three-spells-save","version":1,"ints":)" +
                           std::string(100000, '[') + "}";
  f.slots.slots[kKey] = deep;
  RecordStore store(f.slots, f.Report());
  ASSERT_EQ(1u, f.reports.size());
  EXPECT_NE(std::string::npos,
            f.reports[0].find("is damaged (not valid JSON (line 1, column 305: nested too deeply))"))
      << f.reports[0];
  EXPECT_EQ(deep, f.slots.slots[std::string(kKey) + ".damaged.1"]);
  EXPECT_TRUE(store.persistent());
}

TEST(RecordStore, DamagedRecordThatCannotBeSetAsideIsNeverOverwritten) {
  Fixture f;
  f.slots.slots[kKey] = "garbage";
  f.slots.refuseWrites = true;
  RecordStore store(f.slots, f.Report());
  // Writes work again from here on, so the slot keeps its text because the store decided so at
  // construction, not because the slots refuse.
  f.slots.refuseWrites = false;

  EXPECT_FALSE(store.persistent());
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_NE(f.reports[0].find("QuotaExceededError"), std::string::npos) << f.reports[0];
  store.SetFloat("savecamerarot", 90);
  store.EndFrame();
  EXPECT_EQ(store.GetFloat("savecamerarot"), 90.0f) << "the game plays on in memory";
  EXPECT_EQ(f.slots.slots[kKey], "garbage");
}

TEST(RecordStore, UnreadableStorageLeavesTheGamePlayingInMemory) {
  Fixture f;
  f.slots.refuseReads = true;
  f.slots.refuseWrites = true;
  RecordStore store(f.slots, f.Report());
  EXPECT_FALSE(store.persistent());
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_NE(f.reports[0].find("SecurityError"), std::string::npos) << f.reports[0];

  store.SetInt("DoorOpen1", 1);
  store.EndFrame();
  EXPECT_EQ(store.GetInt("DoorOpen1"), 1);
  EXPECT_EQ(f.reports.size(), 1u) << "no write is tried, so no further report";
}

TEST(RecordStore, RefusedWritesAreReportedOnceAndRetriedWithEverything) {
  Fixture f;
  RecordStore store(f.slots, f.Report());
  f.slots.refuseWrites = true;
  store.SetInt("Fall", 1);
  store.EndFrame();
  store.SetInt("Water", 2);
  store.EndFrame();
  // Two frames failed, yet there is one report, and the store still counts as persistent.
  EXPECT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(store.GetInt("Fall"), 1);
  EXPECT_TRUE(store.persistent());

  f.slots.refuseWrites = false;
  store.SetInt("GetKey", 1);
  // The record is written whole, so this one success also saves Fall and Water from the refused
  // frames.
  store.EndFrame();
  RecordStore reopened(f.slots, f.Report());
  EXPECT_EQ(reopened.GetInt("Fall"), 1);
  EXPECT_EQ(reopened.GetInt("Water"), 2);
  EXPECT_EQ(reopened.GetInt("GetKey"), 1);
}

}  // namespace
}  // namespace ts
