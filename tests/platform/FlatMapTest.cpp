/*
 * Checks FlatMap's ordering, lookup, insertion and erasure, using std::map's behaviour as the
 * yardstick for repeated keys. Keys() reads the keys in iteration order, so comparing its result
 * checks both the order and the absence of duplicates.
 */
#include "platform/FlatMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ts {
namespace {

std::vector<std::string> Keys(const FlatMap<std::string, int>& m) {
  std::vector<std::string> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

TEST(FlatMap, KeepsKeysSortedAndFindsThemByAnyComparableKey) {
  FlatMap<std::string, int> m;
  // Inserted out of order on purpose; each value is the key's length, so "fig" holds 3 and becomes
  // 13 below.
  for (const char* k : {"pear", "apple", "fig", "kiwi", "banana"}) m[k] = int(std::string(k).size());
  m["fig"] += 10;  // an existing key: no second entry
  EXPECT_EQ((std::vector<std::string>{"apple", "banana", "fig", "kiwi", "pear"}), Keys(m));
  EXPECT_EQ(13, m.find(std::string_view("fig"))->second);
  EXPECT_EQ(m.end(), m.find("figs"));
  EXPECT_EQ(m.end(), m.find(""));
  EXPECT_EQ(m.end(), m.find("zzz"));
  EXPECT_EQ(1u, m.count("apple"));
  EXPECT_EQ(0u, m.count("grape"));
  EXPECT_EQ(4, m.at("kiwi"));
  EXPECT_THROW(m.at("grape"), std::out_of_range);
}

TEST(FlatMap, EmplaceAndTheListKeepTheFirstValueOfAKeyAsStdMapDoes) {
  // "b" comes twice: the 1 stays and the 3 is dropped, as with the 9 emplaced later.
  FlatMap<std::string, int> m{{"b", 1}, {"a", 2}, {"b", 3}};
  EXPECT_EQ((FlatMap<std::string, int>{{"a", 2}, {"b", 1}}), m);
  auto [at, added] = m.emplace("b", 9);
  EXPECT_FALSE(added);
  EXPECT_EQ(1, at->second);
  std::tie(at, added) = m.emplace("c", 4);
  EXPECT_TRUE(added);
  EXPECT_EQ(4, at->second);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Keys(m));
}

TEST(FlatMap, HoldsMoveOnlyValuesAndErasesByPredicate) {
  FlatMap<const int*, std::unique_ptr<int>> m;
  int slots[4] = {};
  for (int i : {2, 0, 3, 1}) m[&slots[i]] = std::make_unique<int>(i);
  // Removes the entries holding 1 and 3 and returns how many went; the survivors must still be
  // found by address.
  EXPECT_EQ(2u, m.EraseIf([](const auto& e) { return *e.second % 2 == 1; }));
  ASSERT_EQ(2u, m.size());
  EXPECT_EQ(0, *m.find(&slots[0])->second);
  EXPECT_EQ(2, *m.find(&slots[2])->second);
  EXPECT_EQ(m.end(), m.find(&slots[1]));
  m.clear();
  EXPECT_TRUE(m.empty());
}

}  // namespace
}  // namespace ts
