#include "core/SaveRepair.h"

#include <initializer_list>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"

namespace ts::saved {
namespace {

// Whether any inventory slot holds one of `items` (rows of the item picture table).
bool Carries(Store& store, std::initializer_list<int> items) {
  for (int s = kSaveImages.first; s <= kSaveImages.last; ++s)
    for (int item : items)
      if (Get(store, kSaveImages, s) == item) return true;
  return false;
}

bool Is(Store& store, Key<int> key, int value) { return Get(store, key) == value; }

}  // namespace

std::vector<std::string> CompleteInterrupted(Store& store) {
  std::vector<std::string> wrote;
  auto complete = [&](Key<int> key, int value) {
    Set(store, key, value);
    wrote.push_back(key.name);
  };
  using Item = ItemManager::Item;

  // The chaos sphere is made from both spheres and can only leave the inventory onto the
  // statue, which ends the chaos: both taken and no sphere left means it was set there.
  if (!Is(store, kChaosFinish, 1) && Is(store, kChaosRoomTrigger, 1) &&
      Is(store, kLightSphere, 1) && Is(store, kDarkSphere, 1) &&
      !Carries(store, {Item::kLightSphereOn, Item::kLightSphereOff, Item::kDarkSphere,
                       Item::kChaosSphere}))
    complete(kChaosFinish, 1);
  // The chaos ended while the calming flash grew: the room opens again.
  if (Is(store, kChaosFinish, 1) && Is(store, kChaosRoomOn, 1)) complete(kChaosRoomOn, 0);
  // The chaos began while the first flash grew: the room closes as the flash would have.
  if (!Is(store, kChaosFinish, 1) && Is(store, kChaosRoomTrigger, 1) &&
      !Is(store, kChaosRoomOn, 1))
    complete(kChaosRoomOn, 1);

  // The warp crystal taken from its box leaves the inventory only onto the statue, once
  // the chaos is over: then the statue rises and is gone.
  if (Is(store, kChaosFinish, 1) && !Is(store, kStatue, 1) && Is(store, kWarpClystal, 1) &&
      !Carries(store, {Item::kWarpClystal}))
    complete(kStatue, 1);

  // The sign memo is used up by the third sign, which drives the daemon away.
  if (!Is(store, kDaemon, 1) && Is(store, kSignHint, 1) && !Carries(store, {Item::kSignMemo}))
    complete(kDaemon, 1);

  // Blocks left where the pool fills, water flowing to it, and the pool not full yet: the
  // game was closed while it filled. (Every other way to this state fills it at once.)
  if (Is(store, kWater, 0) && Get(store, kBlockUp, 0) == 1 && Get(store, kBlockUp, 1) == 0 &&
      Is(store, kHandle, 1) && Is(store, kFall, 0))
    complete(kWater, 1);

  return wrote;
}

}  // namespace ts::saved
