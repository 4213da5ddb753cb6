#pragma once

#include <string>

#include "platform/Component.h"

namespace ts {

// The name of the step a touch area or button calls. Everything in app/ that matches
// bindings by step name reads it here, so how a binding stores its step stays one edit.
inline const std::string& StepNameOf(const Binding& binding) { return binding.step; }

}  // namespace ts
