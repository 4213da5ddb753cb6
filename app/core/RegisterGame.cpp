/*
 * Adds the engine's component types and then the game's own to a registry the caller owns, which
 * makes this the one list to extend when the game gains a component type.
 */
#include "app/core/RegisterGame.h"

#include "core/DoorManager.h"
#include "core/GameManager.h"
#include "frontend/BackControl.h"
#include "frontend/CameraFacing.h"
#include "frontend/CameraStableAspect.h"
#include "frontend/EndingManager.h"
#include "frontend/SaveCodeManager.h"
#include "frontend/SettingsManager.h"
#include "frontend/ExtendedFlycam.h"
#include "frontend/NoticeManager.h"
#include "frontend/OpeningManager.h"
#include "frontend/TextPanelManager.h"
#include "frontend/TouchableManager.h"
#include "frontend/TutorialManager.h"
#include "hints/AdvertManager.h"
#include "hints/HintManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "inventory/MemoryManager.h"
#include "inventory/WarpManager.h"
#include "inventory/BookManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/DaemonManager.h"
#include "mechanisms/FallManager.h"
#include "mechanisms/GreenBoxManager.h"
#include "mechanisms/MetalBoardManager.h"
#include "mechanisms/PictureManager.h"

namespace ts {

// The registry comes in by reference and is only added to here; nothing is created or returned.
// Each game type is named once, and its header is included above because the template argument
// must be a declared type.
void RegisterGameComponents(ComponentRegistry& registry) {
  // The engine's types come through their own function, so a new engine component needs no line
  // here. The entries below are the game's: a new one takes an include above and one `Add` line,
  // and its place among the others follows no sorting.
  RegisterEngineComponents(registry);
  registry.Add<GameManager>();
  registry.Add<DoorManager>();
  registry.Add<ItemManager>();
  registry.Add<WarpManager>();
  registry.Add<BlockManager>();
  registry.Add<FallManager>();
  registry.Add<MetalBoardManager>();
  registry.Add<CandleManager>();
  registry.Add<PictureManager>();
  registry.Add<BlueBoxManager>();
  registry.Add<GreenBoxManager>();
  registry.Add<BookManager>();
  registry.Add<DaemonManager>();
  registry.Add<ChaosRoomManager>();
  registry.Add<EndingManager>();
  registry.Add<SaveCodeManager>();
  registry.Add<SettingsManager>();
  registry.Add<TouchableManager>();
  registry.Add<NoticeManager>();
  registry.Add<TutorialManager>();
  registry.Add<AdvertManager>();
  registry.Add<HintManager>();
  registry.Add<MemoryManager>();
  registry.Add<MagicManager>();
  registry.Add<OpeningManager>();
  registry.Add<TextPanelManager>();
  registry.Add<BackControl>();
  registry.Add<CameraFacing>();
  registry.Add<ExtendedFlycam>();
  registry.Add<CameraStableAspect>();
}

}  // namespace ts
