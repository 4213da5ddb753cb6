#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"

namespace ts {

class Behaviour;
struct StepDef;

// Delayed steps by name. Due steps run in due-time order, ties in the order requested;
// an entry is unlinked before it runs, so a step may request itself again.
class Scheduler {
 public:
  // Throws std::logic_error when `owner` has no step of that name that takes no argument.
  void Invoke(Behaviour* owner, std::string_view step, float delay);
  // Runs every step due at or before `now` that was requested before this call.
  void RunDue(double now);
  void Clear() { m_entries.clear(); }
  size_t pending() const { return m_entries.size(); }
  double now() const { return m_now; }
  void SetNow(double now) { m_now = now; }

  Callback<void(const Behaviour&, const StepDef&)> onRun;  // trace hook

 private:
  struct Entry {
    double due;
    uint64_t seq;
    Behaviour* owner;
    const StepDef* step;
  };
  std::vector<Entry> m_entries;  // kept sorted by (due, seq)
  uint64_t m_seq = 0;
  double m_now = 0;
};

}  // namespace ts
