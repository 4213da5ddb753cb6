/*
 * The TextPanelOff step hides the parent of the object this sits on. Awake throws when there is no
 * parent, so the step can use it without a check.
 */
#include "frontend/TextPanelManager.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace ts {

const StepDef TextPanelManager::kSteps[] = {Step("TextPanelOff", &TextPanelManager::TextPanelOff)};
std::span<const StepDef> TextPanelManager::Steps() const { return kSteps; }

void TextPanelManager::Awake() {
  if (!gameObject()->parent())
    throw std::logic_error("TextPanelManager on '" + gameObject()->Path() +
                           "': the close button has no panel above it");
}

void TextPanelManager::TextPanelOff() { gameObject()->parent()->SetActive(false); }

}  // namespace ts
