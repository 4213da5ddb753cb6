#pragma once

// The one table of saved-value store keys. Every reader and writer uses these names, so a
// typo cannot create a key that nothing reads back. Keys are case-sensitive; a family key
// is its prefix followed by the index in decimal ("BlockUp" + 1 is "BlockUp1").

#include <string>

namespace ts::saved {

// Main view pose (floats).
inline constexpr const char* kSaveCameraRot = "savecamerarot";
inline constexpr const char* kSaveCameraX = "savecamerax";
inline constexpr const char* kSaveCameraZ = "savecameraz";

// GameManager's own flags.
inline constexpr const char* kBookUp = "bookup";
inline constexpr const char* kMap = "Map";
inline constexpr const char* kDoorKeyOpen2 = "DoorKeyOpen2";
inline constexpr const char* kBlueBoxCapOpen = "BlueBoxCapOpen";
inline constexpr const char* kWarpClystal = "WarpClystal";
inline constexpr const char* kGreenBoxCapOpen = "GreenBoxCapOpen";
inline constexpr const char* kHammer = "Hammer";
inline constexpr const char* kDarkSphere = "DarkSphere";
inline constexpr const char* kSignHint = "SignHint";
inline constexpr const char* kTreasureBoxCapOpen = "TreasureBoxCapOpen";
inline constexpr const char* kChaosFinish = "ChaosFinish";

// Doors and walking.
inline constexpr const char* kDoorOpenPrefix = "DoorOpen";  // door number 1, 2, 4
inline constexpr const char* kDoorKeyOpen1 = "DoorKeyOpen1";
inline constexpr const char* kWarpRoomPrefix = "WarpRoom";  // door number 0 .. 4
inline constexpr const char* kLightSphere = "LightSphere";
inline constexpr const char* kChaosRoomTrigger = "ChaosRoomTrigger";

// Blocks, handle, water and waterfall.
inline constexpr const char* kBlockUpPrefix = "BlockUp";  // block 0, 1
inline constexpr const char* kWater = "Water";
inline constexpr const char* kHandle = "Handle";
inline constexpr const char* kGetKey = "GetKey";
inline constexpr const char* kFall = "Fall";

// Boxes and books.
inline constexpr const char* kBlueBoxKeyOpen = "BlueBoxKeyOpen";
inline constexpr const char* kGreenBoxKeyOpen = "GreenBoxKeyOpen";
inline constexpr const char* kItemBook = "ItemBook";
inline constexpr const char* kChaosBook = "ChaosBook";
inline constexpr const char* kTreasureBook = "TreasureBook";

// Candles, chaos room, statue and daemon.
inline constexpr const char* kCandleFirePrefix = "CandleFire";  // candle 0 .. 3
inline constexpr const char* kFireStep = "FireStep";
inline constexpr const char* kFireHintOn = "FireHintOn";
inline constexpr const char* kLightOn = "LightOn";
inline constexpr const char* kChaosRoomOn = "ChaosRoomOn";
inline constexpr const char* kStatue = "Statue";
inline constexpr const char* kDaemon = "Daemon";
inline constexpr const char* kMetalBoardUpPrefix = "MetalBoardUp";  // board 0 .. 3

// Inventory and memories.
inline constexpr const char* kSaveImagesPrefix = "saveimages";              // slot 0 .. 5
inline constexpr const char* kSaveMemoryFlagsPrefix = "savememoryflags";    // flag 0 .. 16
inline constexpr const char* kSaveMemoryImagesPrefix = "savememoryimages";  // slot 0 .. 14

// A family key: the prefix followed directly by `n` in decimal.
inline std::string Key(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace ts::saved
