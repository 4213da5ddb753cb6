/*
 * Switches the hold markers of three magics, so that one tap shows a marker and a second tap on
 * the same magic shows its text. MagicHoldCheck drives this, using CheckReset to hide the texts
 * and HoldReset to hide the markers. The held state lives in the markers' active flags, with no
 * separate variable. Awake checks the wiring first, since taps index magicholds and magictext
 * directly.
 */
#include "inventory/MagicManager.h"

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "platform/SceneObject.h"

namespace ts {

const StepDef MagicManager::kSteps[] = {
    Step("MagicHoldCheck", &MagicManager::MagicHoldCheck, kGravity, kFire),
    Step("HoldReset", &MagicManager::HoldReset),
};
std::span<const StepDef> MagicManager::Steps() const { return kSteps; }

void MagicManager::Fields(FieldVisitor& v) {
  v.Field("gravitymagichold", gravitymagichold, kRequired);
  v.Field("freezemagichold", freezemagichold, kRequired);
  v.Field("firemagichold", firemagichold, kRequired);
  v.Field("magicholds", magicholds, kRequired);
  v.Field("magictext", magictext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
}

void MagicManager::Awake() {
  // The taps switch markers through the array, the puzzles test the named fields: if the
  // two disagreed, a magic could look held to one and not to the other.
  const std::string where = "MagicManager on '" + gameObject()->Path() + "': ";
  // The size test comes first, so the index reads after it stay in bounds.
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
  // Has to be read before HoldReset hides the markers. With fire held, a tap on 2 finds true and
  // shows magictext[2] while the marker stays on; a tap on 0 finds false and moves the hold to
  // gravity.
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
