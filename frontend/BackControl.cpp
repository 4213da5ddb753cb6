/*
 * Switches off the object's parent when Back runs; Awake throws if there is none, so Back uses it
 * unchecked.
 */
#include "frontend/BackControl.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace ts {

const StepDef BackControl::kSteps[] = {Step("Back", &BackControl::Back)};
std::span<const StepDef> BackControl::Steps() const { return kSteps; }

void BackControl::Awake() {
  if (!gameObject()->parent())
    throw std::logic_error("BackControl on '" + gameObject()->Path() +
                           "': the back button has no panel above it");
}

// Only the direct parent is switched off.
void BackControl::Back() { gameObject()->parent()->SetActive(false); }

}  // namespace ts
