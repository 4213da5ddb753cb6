#include "platform/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Component.h"

namespace ts {

void Scheduler::Invoke(Behaviour* owner, std::string_view step, float delay) {
  const StepDef* s = owner->FindStep(step);
  if (!s || s->TakesArg())
    throw std::logic_error(std::string(owner->TypeName()) + ": Invoke of unknown step '" +
                           std::string(step) + "'");
  Entry e{m_now + std::max(0.0f, delay), m_seq++, owner, s};
  auto pos = std::upper_bound(m_entries.begin(), m_entries.end(), e,
                              [](const Entry& a, const Entry& b) {
                                return a.due < b.due || (a.due == b.due && a.seq < b.seq);
                              });
  m_entries.insert(pos, std::move(e));
}

void Scheduler::RunDue(double now) {
  m_now = now;
  // Small tolerance so a step asked for after 0.5 s runs in the frame that reaches 0.5 s
  // even when the frame times add up to 0.49999.
  constexpr double kEpsilon = 1e-6;
  // Steps requested while these run wait for a later frame, so a step that asks for
  // itself with no delay cannot spin inside one frame.
  const uint64_t firstNew = m_seq;
  for (;;) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.seq < firstNew; });
    if (it == m_entries.end() || it->due > now + kEpsilon) break;
    Entry e = std::move(*it);
    m_entries.erase(it);
    if (onRun) onRun(*e.owner, *e.step);
    e.owner->Call(*e.step);
  }
}

}  // namespace ts
