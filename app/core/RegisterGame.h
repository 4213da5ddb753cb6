#pragma once

#include "platform/ComponentRegistry.h"

namespace ts {

// Every component type a GameScene file may name: the engine's and the game's.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace ts
