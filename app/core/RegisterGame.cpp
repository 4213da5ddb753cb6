#include "app/core/RegisterGame.h"

namespace ts {

void RegisterGameComponents(ComponentRegistry& registry) {
  RegisterEngineComponents(registry);
  // Game components are added here as they land.
}

}  // namespace ts
