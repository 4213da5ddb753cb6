#include "inventory/MagicManager.h"

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/SceneChecks.h"
#include "platform/SceneObject.h"

namespace ts {

MagicManager::MagicManager() {
  RegisterStep("MagicHoldCheck", &MagicManager::MagicHoldCheck);
  RegisterStep("HoldReset", &MagicManager::HoldReset);
}

void MagicManager::Fields(FieldVisitor& v) {
  v.Field("gravitymagichold", gravitymagichold);
  v.Field("freezemagichold", freezemagichold);
  v.Field("firemagichold", firemagichold);
  v.Field("magicholds", magicholds);
  v.Field("magictext", magictext);
  v.Field("gamemanager", gamemanager);
}

void MagicManager::Awake() {
  RequireFields(*this, {{"gravitymagichold", gravitymagichold},
                        {"freezemagichold", freezemagichold},
                        {"firemagichold", firemagichold},
                        {"gamemanager", gamemanager}});
  // The taps switch markers through the array, the puzzles test the named fields: if the
  // two disagreed, a magic could look held to one and not to the other.
  const std::string where = "MagicManager on '" + gameObject()->Path() + "': ";
  if (magicholds.size() != kMagicCount || magicholds[kGravity] != gravitymagichold ||
      magicholds[kFreeze] != freezemagichold || magicholds[kFire] != firemagichold)
    throw std::logic_error(where +
                           "magicholds must list gravitymagichold, freezemagichold and "
                           "firemagichold in this order");
  if (magictext.size() != kMagicCount)
    throw std::logic_error(where + "magictext must hold 3 texts");
  for (size_t i = 0; i < magictext.size(); ++i)
    if (!magictext[i])
      throw std::logic_error(where + "magictext[" + std::to_string(i) + "] is not set");
}

void MagicManager::MagicHoldCheck(int magicnum) {
  if (gamemanager->tutorialmode) return;
  if (magicnum < 0 || magicnum >= kMagicCount)
    throw std::out_of_range("MagicManager.MagicHoldCheck: no magic " + std::to_string(magicnum));
  bool wasHeld = magicholds[magicnum]->activeSelf();
  CheckReset();
  if (wasHeld) {
    magictext[magicnum]->SetActive(true);
  } else {
    HoldReset();
    magicholds[magicnum]->SetActive(true);
  }
}

void MagicManager::HoldReset() {
  for (SceneObject* marker : magicholds) marker->SetActive(false);
}

void MagicManager::CheckReset() {
  for (SceneObject* text : magictext) text->SetActive(false);
}

}  // namespace ts
