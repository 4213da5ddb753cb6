#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// Travel by the warp crystal: a destination button for every passage walked through puts
// the main view in the middle of that passage's room, facing north.
class WarpManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "WarpManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kRooms = 6;
  // Room centres by room number, eye height included.
  static constexpr Vector3 kRoomCentres[kRooms] = {
      {0, 2.5f, 0}, {-10, 2.5f, 0}, {10, 2.5f, 0}, {10, 2.5f, 10}, {-10, 2.5f, 10}, {0, 2.5f, 10}};

  void Warp(int roomnum);

  // Destination buttons by door number, hidden until that passage has been walked.
  std::vector<SceneObject*> warprooms;
  SceneObject* cameratransform = nullptr;
  GameManager* gamemanager = nullptr;
};

}  // namespace ts
