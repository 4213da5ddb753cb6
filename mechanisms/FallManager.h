#pragma once

#include "core/GameManager.h"

namespace ts {

// The waterfall's three looks: flowing (the source of all water), frozen by the freeze
// magic, broken by the held hammer (passage 3 open), and melted again by fire.
class FallManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "FallManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Load() override;
  void TouchFall();

  SceneObject* fallwater = nullptr;
  SceneObject* fallice = nullptr;
  SceneObject* brokenfallice = nullptr;
  SceneObject* fallwatertext = nullptr;
  SceneObject* fallicetext = nullptr;
  GameManager* gamemanager = nullptr;

 private:
  // The waterfall flows again: the pool may fill at once, the tank fills when the handle
  // sends the water there.
  void FlowsAgain();
};

}  // namespace ts
