/*
 * Checks the text form of a saved game: Encode turns a store into a code, Decode turns a code into
 * entries or a refusal, and Apply writes the entries into a store. The tests share one sample game
 * and mostly compare codes as strings, which is enough once the round trip has been proved key by
 * key. One code is pinned as a literal to hold the format still, and a table of damaged codes
 * checks the refusals with their messages.
 */
#include "core/SaveCode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/SavedKeys.h"
#include "platform/Store.h"

namespace ts {
namespace {

// A game in its middle: flags, indices, the camera on the room grid, and values no game
// writes but a store may hold (a turn off the grid, extremes, NaN).
void FillMidGame(Store& s) {
  s.SetFloat("savecamerax", 10);
  s.SetFloat("savecameraz", -20);
  s.SetFloat("savecamerarot", 270);
  s.SetInt("DoorOpen1", 1);
  s.SetInt("DoorOpen2", 1);
  s.SetInt("WarpRoom3", 1);
  s.SetInt("BlockUp0", 1);
  s.SetInt("CandleFire2", 1);
  s.SetInt("FireStep", 4);
  s.SetInt("saveimages0", 3);
  s.SetInt("savememoryimages14", 100);
}

// A refusal is recorded but does not stop the test, because gtest's ASSERT macros cannot be used
// in a function that returns a value. The caller then gets whatever the list holds.
std::vector<savecode::Entry> Read(const std::string& code) {
  std::vector<savecode::Entry> out;
  std::string error;
  EXPECT_EQ(savecode::Decode(code, out, error), savecode::Refusal::None) << code << ": " << error;
  return out;
}

TEST(SaveCode, RoundTripsEveryKeyTheStoreHolds) {
  MemoryStore empty;
  MemoryStore mid;
  FillMidGame(mid);
  MemoryStore odd;
  odd.SetFloat("savecamerarot", 45.3f);
  odd.SetFloat("savecamerax", std::numeric_limits<float>::quiet_NaN());
  odd.SetFloat("savecameraz", -std::numeric_limits<float>::infinity());
  odd.SetInt("FireStep", INT_MIN);
  odd.SetInt("Daemon", INT_MAX);
  odd.SetInt("Water", -1);
  for (MemoryStore* s : {&empty, &mid, &odd}) {
    const std::string code = savecode::Encode(*s);
    MemoryStore back;
    back.SetInt("Statue", 1);  // replaced, not merged
    savecode::Apply(back, Read(code));
    // Equal text alone would not prove a faithful round trip: a key that Encode left out would be
    // missing from both codes. The loop below therefore compares the two stores themselves.
    EXPECT_EQ(savecode::Encode(back), code);
    for (const saved::KeyInfo& k : saved::kAllKeys) {
      // A fixed key makes one pass and its index stays out of the name; a family runs from first
      // to last inclusive, giving names such as DoorOpen1.
      for (int i = k.first; i <= (k.family ? k.last : k.first); ++i) {
        const std::string key = k.family ? k.name + std::to_string(i) : k.name;
        ASSERT_EQ(back.HasKey(key), s->HasKey(key)) << key;
        if (!s->HasKey(key)) continue;
        if (!k.isFloat) {
          EXPECT_EQ(back.GetInt(key), s->GetInt(key)) << key;
        } else if (std::isnan(s->GetFloat(key))) {
          // NaN is unequal even to itself, so EXPECT_EQ would fail here on a correct result.
          EXPECT_TRUE(std::isnan(back.GetFloat(key))) << key;
        } else {
          EXPECT_EQ(back.GetFloat(key), s->GetFloat(key)) << key;
        }
      }
    }
  }
}

TEST(SaveCode, IsShortGroupedAndReadsAsTyped) {
  MemoryStore mid;
  FillMidGame(mid);
  const std::string code = savecode::Encode(mid);
  EXPECT_LE(code.size(), 60u) << code;
  for (size_t i = 0; i < code.size(); ++i) {
    // Dashes sit at indices 4, 9, 14 and so on, after each four characters.
    if (i % 5 == 4) {
      EXPECT_EQ(code[i], '-') << code;
      continue;
    }
    EXPECT_EQ(std::string("1ILO").find(code[i]), std::string::npos) << code;
  }
  // Lower case, spaces instead of dashes, an O for a zero: the same game.
  std::string typed;
  for (char c : code) typed += c == '-' ? ' ' : c == '0' ? 'o' : char(std::tolower(c));
  MemoryStore back;
  savecode::Apply(back, Read(typed));
  EXPECT_EQ(savecode::Encode(back), code);
}

// The key table's order is part of the format: this code must keep reading as this game,
// or the version must change.
TEST(SaveCode, ACodeFromThisVersionKeepsItsMeaning) {
  MemoryStore mid;
  FillMidGame(mid);
  EXPECT_EQ(savecode::Encode(mid), "57YF-4009-FD2A-H3H0-0CQ0-Q6H0-3U5H-0MH0-0000-050T-5");
}

TEST(SaveCode, RefusesDamagedCutAndForeignCodes) {
  MemoryStore mid;
  FillMidGame(mid);
  const std::string code = savecode::Encode(mid);
  const std::string alphabet = "023456789ABCDEFGHJKMNPQRSTUVWXYZ";
  struct Case {
    std::string what, code, message;
  };
  std::vector<Case> cases = {
      {"empty", "", "empty"},
      {"only dashes", "----", "empty"},
      {"a foreign character", code.substr(0, 6) + "!" + code.substr(7), "not a character"},
      {"cut to the checksum", code.substr(0, 4), "too short"},
      {"the last character cut", code.substr(0, code.size() - 1), "damaged"},
      {"half cut", code.substr(0, code.size() / 2), "damaged"},
      {"a character added", code + "2", "damaged"},
      {"two characters swapped", code.substr(0, 5) + code[6] + code[5] + code.substr(7),
       "damaged"},
      {"another version", savecode::EncodeAsVersion(mid, 2), "another version"},
      {"an old version", savecode::EncodeAsVersion(mid, 0), "another version"},
  };
  // Every single character changed to every other one.
  for (size_t i = 0; i < code.size(); ++i) {
    // A dash only groups, so replacing it would add a character instead of changing one. The
    // pinned code has 41 characters besides its dashes, and 31 alternatives for each give 1271
    // cases.
    if (code[i] == '-') continue;
    for (char c : alphabet) {
      if (c == code[i]) continue;
      std::string altered = code;
      altered[i] = c;
      cases.push_back({"character " + std::to_string(i) + " -> " + c, altered, "damaged"});
    }
  }
  for (const Case& c : cases) {
    if (c.code == code) continue;  // a swap of two equal characters changes nothing
    // The entry put in beforehand makes both clearing and appending visible as a size other than
    // 1.
    std::vector<savecode::Entry> out = {{"kept"}};
    std::string error;
    EXPECT_NE(savecode::Decode(c.code, out, error), savecode::Refusal::None) << c.what << ": " << c.code;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(out.size(), 1u) << c.what << ": a refused code leaves the output alone";
  }
}

}  // namespace
}  // namespace ts
