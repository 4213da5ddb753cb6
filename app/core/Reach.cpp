#include "app/core/Reach.h"

#include <algorithm>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

std::string Blocked(const PickResult& hit) {
  if (hit.ui) return "covered by UI element '" + hit.object()->Path() + "'";
  if (hit.area) return "behind the touch area of '" + hit.object()->Path() + "'";
  return "the touch meets nothing";
}

Reach ReachOf(const Scene& s, SceneObject* o) {
  if (!o->activeInHierarchy())
    return {{}, std::string("inactive") + (o->activeSelf() ? " (a parent is hidden)" : "")};
  if (auto* ui = o->GetComponent<UIElement>()) {
    Vector2 centre{ui->rect.x + ui->rect.width / 2, ui->rect.y + ui->rect.height / 2};
    Vector2 screen = ReferenceToScreen(s, centre);
    PickResult hit = Pick(s, screen);
    if (ui->button) {
      if (hit.ui != ui) return {{}, Blocked(hit)};
    } else if (UIElement* top = TopmostUiAt(s, centre); top && top != ui) {
      // Reaching a plain element means nothing that blocks touches lies over it.
      const auto& order = s.components();
      auto posTop = std::find(order.begin(), order.end(), top);
      auto posUi = std::find(order.begin(), order.end(), ui);
      if (posTop > posUi)
        return {{}, "covered by UI element '" + top->gameObject()->Path() + "'"};
    }
    return {screen, {}};
  }
  auto* area = o->GetComponent<TouchArea>();
  if (!area) return {{}, "it has neither a UI element nor a touch area"};
  if (!area->enabled) return {{}, "disabled (its touch area is switched off)"};
  if (!s.ActiveView()) return {{}, "no view is active"};
  // The centre first; when that is hidden (a block sunk into the floor, an edge behind
  // a frame) any other point of the box that the touch would reach will do, as a
  // player would touch the part they can see.
  const Matrix4 toWorld = o->LocalToWorld();
  std::string failure;
  for (float fx : {0.5f, 0.2f, 0.8f})
    for (float fy : {0.5f, 0.2f, 0.8f})
      for (float fz : {0.5f, 0.2f, 0.8f}) {
        Vector3 local =
            area->center + Scale(area->size, Vector3{fx - 0.5f, fy - 0.5f, fz - 0.5f});
        Vector2 point;
        if (!ProjectToScreen(s, toWorld.MultiplyPoint(local), point)) {
          if (failure.empty())
            failure = "off-screen in view '" + s.ActiveView()->gameObject()->name() + "'";
          continue;
        }
        PickResult hit = Pick(s, point);
        if (hit.area == area) return {point, {}};
        if (failure.empty() || failure.rfind("off-screen", 0) == 0) failure = Blocked(hit);
      }
  return {{}, failure};
}

}  // namespace ts
