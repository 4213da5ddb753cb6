#pragma once

#include "platform/Component.h"

namespace ts {

class SceneObject;

// "Show what can be touched", from the menu: the menu closes and, for `showtime` seconds,
// the host outlines every touch area of the current view that a touch would reach
// (Services::showTouchable). Turning meanwhile outlines the new view's.
class TouchableManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "TouchableManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Start() override;
  void Update() override;
  void ShowTouchable();

  SceneObject* menupanel = nullptr;
  float showtime = 2;

 private:
  float m_left = 0;
  bool m_showing = false;  // what it last told the services
};

}  // namespace ts
