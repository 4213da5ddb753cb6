#include "frontend/TextPanelManager.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace ts {

TextPanelManager::TextPanelManager() {
  RegisterStep("TextPanelOff", &TextPanelManager::TextPanelOff);
}

void TextPanelManager::Awake() {
  if (!gameObject()->parent())
    throw std::logic_error("TextPanelManager on '" + gameObject()->Path() +
                           "': the close button has no panel above it");
}

void TextPanelManager::TextPanelOff() { gameObject()->parent()->SetActive(false); }

}  // namespace ts
