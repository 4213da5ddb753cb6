#pragma once

#include "platform/Component.h"

namespace ts {

// Sits on the close button of a message panel; the button closes the panel it is in.
class TextPanelManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "TextPanelManager";
  const char* TypeName() const override { return kTypeName; }

  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;
  void Awake() override;

  void TextPanelOff();
};

}  // namespace ts
