#pragma once

#include "core/GameManager.h"

namespace ts {

// The chaos room: a flash and the closed wall when it is first entered, the chaos sphere set
// on the statue to calm it, and the warp crystal that then makes the statue rise and vanish.
class ChaosRoomManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "ChaosRoomManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Update() override;
  void Load() override;
  void ChaosRoomOn();
  void ChaosRoomOff();
  void MoveStatue();

  SceneObject* closedwall = nullptr;
  SceneObject* chaosroom = nullptr;
  SceneObject* flash1 = nullptr;
  SceneObject* flash2 = nullptr;
  SceneObject* suprisetext = nullptr;
  SceneObject* chaospower = nullptr;
  SceneObject* chaossphere = nullptr;
  SceneObject* warpclystal = nullptr;
  SceneObject* chaosfinishtext = nullptr;
  SceneObject* statue = nullptr;
  GameManager* gamemanager = nullptr;

  int statuestep() const { return m_statuestep; }

 private:
  void ChaosRoomOn2();
  void ChaosRoomOff2();
  void ChaosOnOff(bool active);
  void ShowChaos(bool active);

  int m_flash1finish = 0;
  float m_flash1size = 0.02f;
  int m_flash2finish = 0;
  float m_flash2size = 0.02f;
  int m_statuestep = 0;
};

}  // namespace ts
