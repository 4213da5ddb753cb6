#include "app/core/BackKey.h"

#include <string_view>

#include "app/core/Bindings.h"
#include "platform/EngineComponents.h"
#include "platform/Picking.h"
#include "platform/Scene.h"

namespace ts {

namespace {

constexpr const char* kViewBackButton = "BackButton";

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

Vector2 CentreOnScreen(const Scene& scene, const UIElement& ui) {
  return ReferenceToScreen(scene, {ui.rect.x + ui.rect.width / 2, ui.rect.y + ui.rect.height / 2});
}

}  // namespace

bool IsCloseStep(std::string_view step) {
  // The memory list's close step keeps the name its manager was given.
  return step == "Back" || step == "CloseRemember" || EndsWith(step, "PanelOff");
}

UIElement* BackKeyTarget(const Scene& scene) {
  UIElement* viewBack = nullptr;
  UIElement* top = nullptr;
  for (UIElement* ui : scene.ComponentsOf<UIElement>()) {
    if (!ui->button || !ui->onClick || !ui->gameObject()->activeInHierarchy()) continue;
    if (!IsCloseStep(StepNameOf(ui->onClick))) continue;
    if (Pick(scene, CentreOnScreen(scene, *ui)).ui != ui) continue;
    if (ui->gameObject()->name() == kViewBackButton)
      viewBack = ui;
    else
      top = ui;
  }
  return top ? top : viewBack;
}

bool PressBackKey(const Scene& scene, const Callback<void(const TouchEvent&)>& deliver) {
  UIElement* target = BackKeyTarget(scene);
  if (!target) return false;
  Vector2 at = CentreOnScreen(scene, *target);
  deliver({TouchEvent::Kind::Press, at});
  deliver({TouchEvent::Kind::Release, at});
  return true;
}

}  // namespace ts
