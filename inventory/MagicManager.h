#pragma once

#include <vector>

#include "platform/Component.h"

namespace ts {

class GameManager;
class SceneObject;

// Which of the three magics is held. Magic X is held while its named hold marker is
// shown; the puzzles test the marker, this component only switches it.
class MagicManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "MagicManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  // Magic numbers.
  static constexpr int kGravity = 0;
  static constexpr int kFreeze = 1;
  static constexpr int kFire = 2;
  static constexpr int kMagicCount = 3;

  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;
  void Awake() override;

  // A tap on magic button `magicnum`: the first holds that magic, the next shows its text.
  void MagicHoldCheck(int magicnum);
  // No magic held any more.
  void HoldReset();

  SceneObject* gravitymagichold = nullptr;
  SceneObject* freezemagichold = nullptr;
  SceneObject* firemagichold = nullptr;
  std::vector<SceneObject*> magicholds;
  std::vector<SceneObject*> magictext;
  GameManager* gamemanager = nullptr;

 private:
  void CheckReset();
};

}  // namespace ts
