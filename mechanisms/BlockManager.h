#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// The two stone blocks moved by gravity, the handle that sends the water to the emit holes
// or into the key tank, the pool that fills and freezes, and the key in the tank.
class BlockManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "BlockManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kBlocks = 2;

  void Start() override;
  void Update() override;
  void Load() override;

  void BlockUpDown(int blocknum);
  void FreezeWater();
  void Handle();
  void GetKey();
  // Block 1 raised, block 2 lowered, the handle at 1, a pool never filled and the waterfall
  // flowing: the water reaches the pool.
  bool FillCondition() const;
  // Fills the pool at once, without a timed rise (a handle turn, a thawed waterfall).
  void InstantFill();

  SceneObject* water = nullptr;
  SceneObject* keywater = nullptr;
  SceneObject* key = nullptr;
  SceneObject* ice = nullptr;
  SceneObject* handle = nullptr;
  SceneObject* flowwater1 = nullptr;
  SceneObject* flowwater2 = nullptr;
  SceneObject* blocktext = nullptr;
  SceneObject* blockgravitytext = nullptr;
  GameManager* gamemanager = nullptr;
  std::vector<int> blockup = std::vector<int>(kBlocks, 0);
  int waterstep = 0;
  int handleright = 1;

  const std::vector<SceneObject*>& blocks() const { return m_blocks; }

 private:
  void BlockUpDown2();
  void FullWater();
  void FullWater2();
  bool Falling() const;
  bool GravityHeld() const;

  std::vector<SceneObject*> m_blocks = std::vector<SceneObject*>(kBlocks, nullptr);
  int m_block = 0;
  float m_movelength = 2.75f;
  int m_movestep = 0;
};

}  // namespace ts
