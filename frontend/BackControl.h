#pragma once

#include "platform/Component.h"

namespace ts {

// Sits on a back button inside a panel (a book text, a lock panel); the button closes
// the panel it is in.
class BackControl : public Behaviour {
 public:
  static constexpr const char* kTypeName = "BackControl";
  const char* TypeName() const override { return kTypeName; }

  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;
  void Awake() override;

  void Back();
};

}  // namespace ts
