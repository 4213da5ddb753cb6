/*
 * Feeds FixedStep runs of frame times and checks how many steps each Advance returns and what time
 * is left over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/FixedStep.h"

namespace ts {
namespace {

TEST(FixedStep, RunsWholeStepsAndKeepsTheRest) {
  constexpr double k = FixedStep::kStep;
  struct Case {
    const char* name;
    std::vector<double> frames;  // seconds since the frame before
    std::vector<int> steps;      // steps run for each
    double remainder;            // what is left after the last
  };
  // At 50 Hz a frame of 0.02 s is 1.2 steps: 0.2 is carried each time, and the fifth frame has 0.8
  // + 1.2 = 2 steps to run.
  const Case cases[] = {
      {"a 60 Hz display", {k, k, k}, {1, 1, 1}, 0},
      {"a 120 Hz display", {k / 2, k / 2, k / 2, k / 2}, {0, 1, 0, 1}, 0},
      {"a 30 Hz display", {2 * k, 2 * k}, {2, 2}, 0},
      {"a 50 Hz display", {0.02, 0.02, 0.02, 0.02, 0.02}, {1, 1, 1, 1, 2}, 0},
      {"jitter around 60 Hz", {0.016, 0.0175, 0.016, 0.017}, {0, 2, 0, 1}, 0.0665 - 3 * k},
      {"a stall runs at most 1/15 s", {1.0, k}, {4, 1}, 0},
      {"the cap leaves the remainder", {k / 2, 1.0}, {0, 4}, k / 2},
      {"a clock that went back", {-0.5, k}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedStep step;
    std::vector<int> got;
    for (double dt : c.frames) got.push_back(step.Advance(dt));
    EXPECT_EQ(got, c.steps);
    EXPECT_NEAR(step.remainder(), c.remainder, 1e-9);
  }
}

TEST(FixedStep, AnHourAtTheDisplaysRateLosesNoStep) {
  for (double hz : {60.0, 75.0, 144.0}) {
    FixedStep step;
    long steps = 0;
    const long frames = static_cast<long>(3600 * hz);
    // At 75 Hz each frame is 0.8 of a step, so 270000 frames must give exactly 216000; rounding
    // errors that pile up in the remainder would show as a step too few or too many.
    for (long i = 0; i < frames; ++i) steps += step.Advance(1.0 / hz);
    EXPECT_EQ(steps, 3600L * 60) << hz << " Hz";
  }
}

}  // namespace
}  // namespace ts
