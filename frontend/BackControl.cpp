#include "frontend/BackControl.h"

#include <stdexcept>

#include "platform/SceneObject.h"

namespace ts {

BackControl::BackControl() { RegisterStep("Back", &BackControl::Back); }

void BackControl::Awake() {
  if (!gameObject()->parent())
    throw std::logic_error("BackControl on '" + gameObject()->Path() +
                           "': the back button has no panel above it");
}

void BackControl::Back() { gameObject()->parent()->SetActive(false); }

}  // namespace ts
