#pragma once

#include "platform/Component.h"

namespace ts {

// A manager whose state the saved-value store keeps. `GameManager.Load` restores the hub's
// own state and then calls `Load` on each of these, in its one fixed order.
class SavedManager : public Behaviour {
 public:
  // Restores this manager's state from the store, applying every saved movement at once.
  virtual void Load() = 0;
};

}  // namespace ts
