#include "frontend/TouchableManager.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace ts {

const StepDef TouchableManager::kSteps[] = {
    Step("ShowTouchable", &TouchableManager::ShowTouchable),
};
std::span<const StepDef> TouchableManager::Steps() const { return kSteps; }

void TouchableManager::Fields(FieldVisitor& v) {
  v.Field("menupanel", menupanel, kRequired);
  v.Field("showtime", showtime);
  v.Field("left", m_left, kState);
  v.Field("showing", m_showing, kState);
}

// The services outlive a scene: a reload in the middle of the two seconds ends them.
void TouchableManager::Start() { services().showTouchable = m_showing = false; }

void TouchableManager::ShowTouchable() {
  menupanel->SetActive(false);
  m_left = showtime;
  services().showTouchable = m_showing = true;
}

void TouchableManager::Update() {
  if (m_left <= 0) return;
  m_left -= services().deltaTime;
  services().showTouchable = m_showing = m_left > 0;
}

}  // namespace ts
