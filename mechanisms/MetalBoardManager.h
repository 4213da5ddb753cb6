#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// The four metal boards, raised and lowered by gravity in two views; what a raised board
// uncovers is the scene's.
class MetalBoardManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "MetalBoardManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kBoards = 4;
  // One move step of each board along its own y axis; a move is two steps.
  static constexpr float kStepLengths[kBoards] = {1.5f, 0.5f, 2.0f, 1.0f};

  void Start() override;
  void Load() override;
  void MetalBoardUpDown(int metalboardnum);

  SceneObject* metalboardgravitytext = nullptr;
  SceneObject* metalboardtext = nullptr;
  GameManager* gamemanager = nullptr;

  const std::vector<SceneObject*>& metalboards() const { return m_metalboards; }
  const std::vector<int>& metalboardup() const { return m_metalboardup; }

 private:
  void MetalBoardUpDown2();

  std::vector<SceneObject*> m_metalboards = std::vector<SceneObject*>(kBoards, nullptr);
  int m_metalboard = 0;
  std::vector<int> m_metalboardup = std::vector<int>(kBoards, 0);
  float m_movelength = 0;
  int m_movestep = 0;
};

}  // namespace ts
