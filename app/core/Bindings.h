#pragma once

#include <string_view>

#include "platform/Component.h"

namespace ts {

// The name of the step a touch area or button calls. Everything in app/ that matches
// bindings by step name reads it here, so how a binding stores its step stays one edit.
inline std::string_view StepNameOf(const Binding& binding) { return binding.StepName(); }

}  // namespace ts
