/*
 * Turns keys into touches on the buttons the screen shows. Both searches look through the scene's
 * UI elements for an active button with a wanted step, and accept it only if Pick at its centre
 * returns that same element, so a covered button is passed over. Press then hands a press and a
 * release to the caller's `deliver`; no step is called directly here.
 */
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
  // The size test comes first because the subtraction would wrap round when `s` is shorter than
  // `tail`.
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
  // `top` holds the last match in scene order, since each match replaces the one before.
  return top ? top : viewBack;
}

namespace {

void Press(const Scene& scene, const UIElement& target,
           const Callback<void(const TouchEvent&)>& deliver) {
  Vector2 at = CentreOnScreen(scene, target);
  // The final `true` marks the touch as made by a key; PlayRecorder::OnTouch skips such touches,
  // as the key itself is recorded.
  deliver({TouchEvent::Kind::Press, at, true});
  deliver({TouchEvent::Kind::Release, at, true});
}

struct KeyStep {
  Key key;
  const char* step;
  int arg;  // -1: any
};
// Slot arguments count from 0, so key 3 looks for ItemHoldCheck with argument 2. Escape has no
// row: PressKeyControl handles it first.
constexpr KeyStep kKeySteps[] = {
    {Key::Left, "LeftTurn", -1},       {Key::Right, "RightTurn", -1},
    {Key::Digit1, "ItemHoldCheck", 0}, {Key::Digit2, "ItemHoldCheck", 1},
    {Key::Digit3, "ItemHoldCheck", 2}, {Key::Digit4, "ItemHoldCheck", 3},
    {Key::Digit5, "ItemHoldCheck", 4}, {Key::Digit6, "ItemHoldCheck", 5},
    {Key::H, "HintPanelOn", -1},       {Key::M, "MenuPanelOn", -1},
};

}  // namespace

bool PressBackKey(const Scene& scene, const Callback<void(const TouchEvent&)>& deliver) {
  UIElement* target = BackKeyTarget(scene);
  if (!target) return false;
  Press(scene, *target, deliver);
  return true;
}

bool PressKeyControl(const Scene& scene, Key key,
                     const Callback<void(const TouchEvent&)>& deliver) {
  if (key == Key::Escape) return PressBackKey(scene, deliver);
  for (const KeyStep& k : kKeySteps) {
    if (k.key != key) continue;
    for (UIElement* ui : scene.ComponentsOf<UIElement>()) {
      if (!ui->button || !ui->onClick || !ui->gameObject()->activeInHierarchy()) continue;
      if (StepNameOf(ui->onClick) != k.step || (k.arg >= 0 && ui->onClick.arg != k.arg)) continue;
      if (Pick(scene, CentreOnScreen(scene, *ui)).ui != ui) continue;
      // The first reachable match ends the search, so one key never presses two buttons.
      Press(scene, *ui, deliver);
      return true;
    }
  }
  return false;
}

}  // namespace ts
