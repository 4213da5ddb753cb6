#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SavedKeys.h"

namespace ts::saved {
namespace {

template <class K, class V>
concept Settable = requires(Store& s, K k, V v) { Set(s, k, v); };

// The wrong type does not compile; the right one does.
static_assert(Settable<Key<float>, float>);
static_assert(Settable<Key<int>, int>);
static_assert(!Settable<Key<float>, int>);
static_assert(!Settable<Key<int>, float>);
static_assert(!Settable<Key<int>, bool>);

TEST(SavedKeys, EveryStoredNameBelongsToExactlyOneKey) {
  // Expand every family and check no name is made twice (a fixed name equal to a family
  // member, or two families overlapping, would make two keys share one value).
  std::set<std::string> names;
  for (const KeyInfo& k : kAllKeys) {
    SCOPED_TRACE(k.name);
    if (!k.family) {
      EXPECT_TRUE(names.insert(k.name).second);
      continue;
    }
    EXPECT_LE(k.first, k.last);
    for (int i = k.first; i <= k.last; ++i)
      EXPECT_TRUE(names.insert(k.name + std::to_string(i)).second) << i;
  }
}

TEST(SavedKeys, EachKeyReadsBackWithItsTypeAndAnIndexOutsideAFamilyIsRefused) {
  MemoryStore store;
  Set(store, kSaveCameraRot, 270.0f);
  Set(store, kDoorOpen, 4, 1);
  EXPECT_FLOAT_EQ(Get(store, kSaveCameraRot), 270);
  EXPECT_EQ(Get(store, kDoorOpen, 4), 1);
  EXPECT_TRUE(Has(store, kDoorOpen, 4));
  EXPECT_FALSE(Has(store, kDoorOpen, 1));
  EXPECT_TRUE(store.HasKey("DoorOpen4"));
  EXPECT_THROW(Set(store, kDoorOpen, 5, 1), std::logic_error);
  EXPECT_THROW(Get(store, kCandleFire, -1), std::logic_error);
  for (const KeyInfo& k : kAllKeys) {
    std::string name = k.family ? k.name + std::to_string(k.last) : k.name;
    if (k.isFloat)
      store.SetFloat(name, 1.5f);
    else
      store.SetInt(name, 7);
  }
  EXPECT_EQ(Get(store, kSaveMemoryImages, 14), 7);
  EXPECT_FLOAT_EQ(Get(store, kSaveCameraZ), 1.5f);
}

}  // namespace
}  // namespace ts::saved
