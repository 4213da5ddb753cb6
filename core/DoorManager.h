#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

class WarpManager;

// The five passages between the rooms: which doors are open and how their bodies stand,
// door 1's dial lock, walking through a passage, the first pass through door 4, and the
// light sphere that lies in the dark room.
class DoorManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "DoorManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kDoors = 5;
  static constexpr int kDials = 4;
  // Door 1's dials must stand at these positions.
  static constexpr int kDialSolution[kDials] = {2, 0, 3, 1};
  // The doors with a body: the scene object's name and the z angle of its open pose
  // (a body stands at Euler (-90, 0, angle)).
  struct DoorBody {
    int door;
    const char* name;
    float openAngle;
  };
  static constexpr DoorBody kBodies[] = {{1, "Door1Body", 120}, {2, "Door2Body", 30},
                                         {4, "Door3Body", 120}};

  void Start() override;
  void Update() override;
  void Load() override;

  void OpenDoor(int num, int degree);
  void GoStraight(int number);
  void GetLightSphere();
  void TouchDoorKey(int keynum);

  std::vector<int> dooropens = std::vector<int>(kDoors, 0);
  SceneObject* lightsphere = nullptr;
  SceneObject* door2frame = nullptr;
  Material* door = nullptr;
  Material* blackdoor = nullptr;
  GameManager* gamemanager = nullptr;
  WarpManager* warpmanager = nullptr;
  int getlightsphere = 0;
  std::vector<SceneObject*> doorkeys1;
  std::vector<SceneObject*> doorkeys2;
  std::vector<SceneObject*> doorkeys3;
  std::vector<SceneObject*> doorkeys4;
  int doorkeyopen1 = 0;

  const std::vector<SceneObject*>& doorbodys() const { return m_doorbodys; }
  const std::vector<int>& keysteps() const { return m_keysteps; }
  int chaosroom() const { return m_chaosroom; }

 private:
  void ChaosRoomTrigger();
  void LightSphereAndDoor2();
  void SetDoor2Material(Material* m);
  std::vector<SceneObject*>& Dial(int k);

  std::vector<SceneObject*> m_doorbodys = std::vector<SceneObject*>(kDoors, nullptr);
  int m_chaosroom = 0;
  std::vector<int> m_keysteps = std::vector<int>(kDials, 0);
};

}  // namespace ts
