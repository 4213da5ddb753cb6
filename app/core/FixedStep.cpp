#include "app/core/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {
// Frame times are measured in doubles: a frame of exactly 1/60 s must be one step, not a
// hair short of one.
constexpr double kSlack = 1e-9;
}  // namespace

int FixedStep::Advance(double elapsed) {
  if (!(elapsed > 0)) elapsed = 0;  // a clock that went back, or NaN
  double pending = m_remainder + std::min(elapsed, kMaxFrame);
  int steps = static_cast<int>(std::floor((pending + kSlack) / kStep));
  m_remainder = std::max(0.0, pending - steps * kStep);
  return steps;
}

}  // namespace ts
