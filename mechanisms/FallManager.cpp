/*
 * Keeps the waterfall's state in which of three objects is active, and saves it as 0 for flowing,
 * 1 for frozen and 2 for broken. TouchFall looks at the active object first and then at the magic
 * or item held. Its changes also update the water that BlockManager shows, whereas Load restores
 * only the waterfall's own objects.
 */
#include "mechanisms/FallManager.h"

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "mechanisms/BlockManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef FallManager::kSteps[] = {Step("TouchFall", &FallManager::TouchFall)};
std::span<const StepDef> FallManager::Steps() const { return kSteps; }

void FallManager::Fields(FieldVisitor& v) {
  v.Field("fallwater", fallwater, kRequired);
  v.Field("fallice", fallice, kRequired);
  v.Field("brokenfallice", brokenfallice, kRequired);
  v.Field("fallwatertext", fallwatertext, kRequired);
  v.Field("fallicetext", fallicetext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
}

// Call it after fallwater is switched on: the test below reads that object, and keywater would
// otherwise stay hidden.
void FallManager::FlowsAgain() {
  BlockManager& blocks = *gamemanager->blockmanager;
  blocks.InstantFill();
  if (blocks.handleright == -1 && fallwater->activeSelf()) blocks.keywater->SetActive(true);
  saved::Set(*services().store, saved::kFall, 0);
}

void FallManager::TouchFall() {
  GameManager& gm = *gamemanager;
  BlockManager& blocks = *gm.blockmanager;
  const bool fire = gm.magicmanager->firemagichold->activeSelf();
  if (fallwater->activeSelf()) {
    if (!gm.magicmanager->freezemagichold->activeSelf()) {
      fallwatertext->SetActive(true);
      return;
    }
    fallwater->SetActive(false);
    fallice->SetActive(true);
    gm.aud->PlayOneShot(gm.freezemagic);
    blocks.keywater->SetActive(false);
    saved::Set(*services().store, saved::kFall, 1);
    return;
  }
  if (fallice->activeSelf()) {
    // Shown first and taken back below if the hammer or the fire changes the ice in the same tap.
    fallicetext->SetActive(true);
    ItemManager& items = *gm.itemmanager;
    if (items.Holds(items.hammerimage)) {
      fallicetext->SetActive(false);
      fallice->SetActive(false);
      brokenfallice->SetActive(true);
      blocks.keywater->SetActive(false);
      saved::Set(*services().store, saved::kFall, 2);
    }
    // The ice is tested again because the hammer may just have broken it. With both hammer and
    // fire in use, one tap breaks the ice and the next melts it.
    if (fire && fallice->activeSelf()) {
      fallicetext->SetActive(false);
      fallice->SetActive(false);
      fallwater->SetActive(true);
      FlowsAgain();
    }
    return;
  }
  // Without fire, a tap on the broken ice does nothing.
  if (brokenfallice->activeSelf() && fire) {
    brokenfallice->SetActive(false);
    fallwater->SetActive(true);
    FlowsAgain();
  }
}

// Any value other than 1 or 2 leaves the objects as the scene has them.
void FallManager::Load() {
  const int fall = saved::Get(*services().store, saved::kFall);
  if (fall == 2) {
    fallwater->SetActive(false);
    fallice->SetActive(false);
    brokenfallice->SetActive(true);
  } else if (fall == 1) {
    fallwater->SetActive(false);
    fallice->SetActive(true);
  }
}

}  // namespace ts
