#pragma once

#include "core/GameManager.h"

namespace ts {

// The blue box's button lock: six presses in the one order open it. Sits on its panel and
// hides the panel when the code is entered.
class BlueBoxManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "BlueBoxManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  // The buttons to press, in order; the picture's green fires blink the same sequence.
  static constexpr int kCode[] = {1, 3, 1, 2, 3, 2};
  static constexpr int kCodeLength = int(std::size(kCode));

  void Load() override;
  void PushButton(int buttonnum);

  int blueboxkeyopen = 0;
  int pushstep = 0;
  GameManager* gamemanager = nullptr;
};

}  // namespace ts
