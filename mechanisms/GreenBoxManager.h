#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

class UIElement;

// The green box's three letter dials: reading T, B, L they open it. Sits on its panel; the
// check runs only while the panel is shown.
class GreenBoxManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "GreenBoxManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kDials = 3;
  static constexpr int kLetters = 15;
  // What a dial can show, in dial order.
  static constexpr const char* kAlphabet[kLetters] = {"A", "B", "D", "E", "G", "J", "L", "N",
                                                     "O", "Q", "S", "T", "V", "X", "Z"};
  // The word, as indices into kAlphabet: T, B, L.
  static constexpr int kWord[kDials] = {11, 1, 6};

  void Update() override;
  void Load() override;
  void PushDown(int buttonnum);
  void PushUp(int buttonnum);

  std::vector<UIElement*> words;
  int greenboxkeyopen = 0;
  GameManager* gamemanager = nullptr;

  const std::vector<int>& wordsteps() const { return m_wordsteps; }

 private:
  void Show(int dial);

  std::vector<int> m_wordsteps = std::vector<int>(kDials, 0);
};

}  // namespace ts
