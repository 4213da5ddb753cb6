#include "app/core/Reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/core/Bindings.h"
#include "platform/EngineComponents.h"
#include "platform/NumberText.h"
#include "platform/Picking.h"
#include "platform/Scene.h"

namespace ts {

namespace {

std::string Blocked(const PickResult& hit) {
  if (hit.ui) return "covered by UI element '" + hit.object()->Path() + "'";
  if (hit.area) return "behind the touch area of '" + hit.object()->Path() + "'";
  return "the touch meets nothing";
}

}  // namespace

Reach ReachOf(const Scene& s, SceneObject* o, const AdvertAt& advertAt) {
  if (!o->activeInHierarchy())
    return {{}, std::string("inactive") + (o->activeSelf() ? " (a parent is hidden)" : "")};
  if (auto* ui = o->GetComponent<UIElement>()) {
    Vector2 centre{ui->rect.x + ui->rect.width / 2, ui->rect.y + ui->rect.height / 2};
    Vector2 screen = ReferenceToScreen(s, centre);
    PickResult hit = Pick(s, screen);
    if (ui->button) {
      if (hit.ui != ui) return {{}, Blocked(hit)};
      if (std::string ad = advertAt(screen); !ad.empty()) return {{}, "under " + ad};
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
  // player would touch the part they can see: a coarse grid, then one out to the edges
  // (the end of a table showing beside what stands in front of it).
  const Matrix4 toWorld = o->LocalToWorld();
  std::string failure;
  static const std::vector<float> kCoarse = {0.5f, 0.2f, 0.8f};
  static const std::vector<float> kFine = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.05f, 0.95f};
  for (const std::vector<float>* grid : {&kCoarse, &kFine})
    for (float fx : *grid)
      for (float fy : *grid)
        for (float fz : *grid) {
          Vector3 local =
              area->center + Scale(area->size, Vector3{fx - 0.5f, fy - 0.5f, fz - 0.5f});
          Vector2 point;
          if (!ProjectToScreen(s, toWorld.MultiplyPoint(local), point)) {
            if (failure.empty())
              failure = "off-screen in view '" + s.ActiveView()->gameObject()->name() + "'";
            continue;
          }
          PickResult hit = Pick(s, point);
          std::string blocked;
          if (hit.area != area) {
            blocked = Blocked(hit);
          } else if (std::string ad = advertAt(point); !ad.empty()) {
            blocked = "under " + ad;
          } else {
            return {point, {}};
          }
          if (failure.empty() || failure.rfind("off-screen", 0) == 0) failure = blocked;
        }
  return {{}, failure};
}

std::vector<Outline> TouchableOutlines(const Scene& s, const AdvertAt& advertAt) {
  std::vector<Outline> out;
  const Camera* view = s.ActiveView();
  if (!view) return out;
  const Rect vp = ViewportPixels(*view, s.services().screenWidth, s.services().screenHeight);
  const Matrix4 toClip = view->Projection(vp.width / vp.height) * view->View();
  // A touch reaches nothing beyond the walls of the view's room (Pick): nor is it outlined.
  for (Component* c : s.components()) {
    auto* area = dynamic_cast<TouchArea*>(c);
    if (!area) continue;
    const Matrix4 toWorld = area->gameObject()->LocalToWorld();
    if (!ReachOf(s, area->gameObject(), advertAt).failure.empty()) continue;
    float x0 = vp.x + vp.width, y0 = vp.y + vp.height, x1 = vp.x, y1 = vp.y;
    for (int k = 0; k < 8; ++k) {
      Vector3 local = area->center + Scale(area->size, Vector3{(k & 1) ? 0.5f : -0.5f,
                                                               (k & 2) ? 0.5f : -0.5f,
                                                               (k & 4) ? 0.5f : -0.5f});
      Vector3 world = toWorld.MultiplyPoint(local);
      // A corner behind the eye would fold over; the reachable part lies in front.
      if (!view->orthographic && view->View().MultiplyPoint(world).z <= view->nearClip) continue;
      Vector3 ndc = toClip.MultiplyPoint(world);
      const float x = vp.x + (ndc.x + 1) / 2 * vp.width, y = vp.y + (1 - ndc.y) / 2 * vp.height;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    x0 = std::max(x0, vp.x), y0 = std::max(y0, vp.y);
    x1 = std::min(x1, vp.x + vp.width), y1 = std::min(y1, vp.y + vp.height);
    if (x1 > x0 && y1 > y0) out.push_back({area->gameObject(), {x0, y0, x1 - x0, y1 - y0}});
  }
  return out;
}

bool ParseBoundTarget(const std::string& target, BoundTarget& t, std::string& error) {
  std::string rest = target.substr(1);
  if (auto open = rest.find('('); open != std::string::npos) {
    if (rest.back() != ')' || !ParseInt(std::string_view(rest).substr(open + 1, rest.size() - open - 2), t.arg))
    {
      error = "bad argument in '" + target + "'";
      return false;
    }
    t.hasArg = true;
    rest.resize(open);
  }
  auto dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size())
  {
    error = "expected @Component.Step or @Component.Step(N), got '" + target + "'";
    return false;
  }
  t.type = rest.substr(0, dot);
  t.step = rest.substr(dot + 1);
  return true;
}

bool Matches(const Binding& b, const BoundTarget& t) {
  return b && t.type == b.target->TypeName() && StepNameOf(b) == t.step &&
         (!t.hasArg || (b.step->TakesArg() && b.arg == t.arg));
}

std::vector<SceneObject*> BoundObjects(const Scene& scene, const BoundTarget& t) {
  std::vector<SceneObject*> found;
  for (Component* c : scene.components()) {
    const Binding* b = nullptr;
    if (auto* ui = dynamic_cast<UIElement*>(c)) {
      if (ui->button) b = &ui->onClick;
    } else if (auto* area = dynamic_cast<TouchArea*>(c)) {
      b = &area->onTouch;
    }
    if (b && Matches(*b, t)) found.push_back(c->gameObject());
  }
  return found;
}

// The one object bound to the step that a press reaches now; fails naming every
// candidate and why it cannot be reached, or the reachable ones when there are several.
BoundReach ReachBound(const Scene& scene, const std::string& target, const BoundTarget& t,
                      const AdvertAt& advertAt) {
  std::vector<SceneObject*> objects = BoundObjects(scene, t);
  if (objects.empty()) return {nullptr, {}, target + ": nothing is bound to that step"};
  std::vector<BoundReach> reachable;
  std::string why;
  for (SceneObject* o : objects) {
    Reach r = ReachOf(scene, o, advertAt);
    if (r.failure.empty())
      reachable.push_back({o, r.screen, {}});
    else
      why += "\n  '" + o->Path() + "': " + r.failure;
  }
  if (reachable.size() == 1) return reachable.front();
  if (reachable.empty())
    return {nullptr, {}, target + ": none of the " + std::to_string(objects.size()) +
                             " bound objects is reachable:" + why};
  std::string names;
  for (const BoundReach& b : reachable)
    names += (names.empty() ? "'" : ", '") + b.object->Path() + "'";
  return {nullptr, {}, target + ": " + std::to_string(reachable.size()) +
                          " bound objects are reachable, need one: " + names};
}

}  // namespace ts
