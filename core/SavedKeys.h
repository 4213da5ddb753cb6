#pragma once

// The one table of saved-value store keys, each with its type: every reader and writer goes
// through these, so a typo cannot create a key that nothing reads back, and writing an int
// to a float key (or the other way round) does not compile. Keys are case-sensitive; a
// family key is its prefix followed by the index in decimal ("BlockUp" + 1 is "BlockUp1").

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/Store.h"

namespace ts::saved {

template <class T>
  requires std::same_as<T, int> || std::same_as<T, float>
struct Key {
  const char* name;
};

// Keys built from an index in [first, last].
template <class T>
  requires std::same_as<T, int> || std::same_as<T, float>
struct Family {
  const char* prefix;
  int first;
  int last;

  // An index outside the family is a programming error, not a key to create.
  std::string Name(int index) const {
    if (index < first || index > last)
      throw std::logic_error(std::string("saved key ") + prefix + std::to_string(index) +
                             ": index outside " + std::to_string(first) + ".." +
                             std::to_string(last));
    return prefix + std::to_string(index);
  }
};

// Main view pose.
inline constexpr Key<float> kSaveCameraRot{"savecamerarot"};
inline constexpr Key<float> kSaveCameraX{"savecamerax"};
inline constexpr Key<float> kSaveCameraZ{"savecameraz"};

// GameManager's own flags.
inline constexpr Key<int> kBookUp{"bookup"};
inline constexpr Key<int> kMap{"Map"};
inline constexpr Key<int> kDoorKeyOpen2{"DoorKeyOpen2"};
inline constexpr Key<int> kBlueBoxCapOpen{"BlueBoxCapOpen"};
inline constexpr Key<int> kWarpClystal{"WarpClystal"};
inline constexpr Key<int> kGreenBoxCapOpen{"GreenBoxCapOpen"};
inline constexpr Key<int> kHammer{"Hammer"};
inline constexpr Key<int> kDarkSphere{"DarkSphere"};
inline constexpr Key<int> kSignHint{"SignHint"};
inline constexpr Key<int> kTreasureBoxCapOpen{"TreasureBoxCapOpen"};
inline constexpr Key<int> kChaosFinish{"ChaosFinish"};

// Doors and walking.
inline constexpr Family<int> kDoorOpen{"DoorOpen", 1, 4};
inline constexpr Key<int> kDoorKeyOpen1{"DoorKeyOpen1"};
inline constexpr Family<int> kWarpRoom{"WarpRoom", 0, 4};
inline constexpr Key<int> kLightSphere{"LightSphere"};
inline constexpr Key<int> kChaosRoomTrigger{"ChaosRoomTrigger"};

// Blocks, handle, water and waterfall.
inline constexpr Family<int> kBlockUp{"BlockUp", 0, 1};
inline constexpr Key<int> kWater{"Water"};
inline constexpr Key<int> kHandle{"Handle"};
inline constexpr Key<int> kGetKey{"GetKey"};
inline constexpr Key<int> kFall{"Fall"};

// Boxes and books.
inline constexpr Key<int> kBlueBoxKeyOpen{"BlueBoxKeyOpen"};
inline constexpr Key<int> kGreenBoxKeyOpen{"GreenBoxKeyOpen"};
inline constexpr Key<int> kItemBook{"ItemBook"};
inline constexpr Key<int> kChaosBook{"ChaosBook"};
inline constexpr Key<int> kTreasureBook{"TreasureBook"};

// Candles, chaos room, statue and daemon.
inline constexpr Family<int> kCandleFire{"CandleFire", 0, 3};
inline constexpr Key<int> kFireStep{"FireStep"};
inline constexpr Key<int> kFireHintOn{"FireHintOn"};
inline constexpr Key<int> kLightOn{"LightOn"};
inline constexpr Key<int> kChaosRoomOn{"ChaosRoomOn"};
inline constexpr Key<int> kStatue{"Statue"};
inline constexpr Key<int> kDaemon{"Daemon"};
inline constexpr Family<int> kMetalBoardUp{"MetalBoardUp", 0, 3};

// Inventory and memories.
inline constexpr Family<int> kSaveImages{"saveimages", 0, 5};
inline constexpr Family<int> kSaveMemoryFlags{"savememoryflags", 0, 16};
inline constexpr Family<int> kSaveMemoryImages{"savememoryimages", 0, 14};

// Typed access. `V` must be exactly the key's type: no silent int-to-float conversion.
template <class T, class V>
  requires std::same_as<T, V>
void Set(Store& store, Key<T> key, V value) {
  if constexpr (std::same_as<T, int>)
    store.SetInt(key.name, value);
  else
    store.SetFloat(key.name, value);
}
template <class T, class V>
  requires std::same_as<T, V>
void Set(Store& store, const Family<T>& family, int index, V value) {
  if constexpr (std::same_as<T, int>)
    store.SetInt(family.Name(index), value);
  else
    store.SetFloat(family.Name(index), value);
}
template <class T>
T Get(Store& store, Key<T> key) {
  if constexpr (std::same_as<T, int>)
    return store.GetInt(key.name);
  else
    return store.GetFloat(key.name);
}
template <class T>
T Get(Store& store, const Family<T>& family, int index) {
  if constexpr (std::same_as<T, int>)
    return store.GetInt(family.Name(index));
  else
    return store.GetFloat(family.Name(index));
}
template <class T>
bool Has(Store& store, Key<T> key) {
  return store.HasKey(key.name);
}
template <class T>
bool Has(Store& store, const Family<T>& family, int index) {
  return store.HasKey(family.Name(index));
}

// Every key of the table as data, for whatever must see them all (tests, save checks).
struct KeyInfo {
  const char* name;  // the fixed name, or a family's prefix
  bool isFloat;
  bool family;
  int first = 0;  // a family's index range
  int last = 0;
};
template <class T>
constexpr KeyInfo Info(Key<T> k) {
  return {k.name, std::same_as<T, float>, false};
}
template <class T>
constexpr KeyInfo Info(const Family<T>& f) {
  return {f.prefix, std::same_as<T, float>, true, f.first, f.last};
}

inline constexpr KeyInfo kAllKeys[] = {
    Info(kSaveCameraRot),   Info(kSaveCameraX),        Info(kSaveCameraZ),
    Info(kBookUp),          Info(kMap),                Info(kDoorKeyOpen2),
    Info(kBlueBoxCapOpen),  Info(kWarpClystal),        Info(kGreenBoxCapOpen),
    Info(kHammer),          Info(kDarkSphere),         Info(kSignHint),
    Info(kTreasureBoxCapOpen), Info(kChaosFinish),     Info(kDoorOpen),
    Info(kDoorKeyOpen1),    Info(kWarpRoom),           Info(kLightSphere),
    Info(kChaosRoomTrigger), Info(kBlockUp),           Info(kWater),
    Info(kHandle),          Info(kGetKey),             Info(kFall),
    Info(kBlueBoxKeyOpen),  Info(kGreenBoxKeyOpen),    Info(kItemBook),
    Info(kChaosBook),       Info(kTreasureBook),       Info(kCandleFire),
    Info(kFireStep),        Info(kFireHintOn),         Info(kLightOn),
    Info(kChaosRoomOn),     Info(kStatue),             Info(kDaemon),
    Info(kMetalBoardUp),    Info(kSaveImages),         Info(kSaveMemoryFlags),
    Info(kSaveMemoryImages),
};

}  // namespace ts::saved
