#pragma once

namespace ts {

// Steps the game at a fixed 1/60 s whatever the display's rate, so a session plays the
// same in the window, the browser and the script runner. Each displayed frame adds the
// real time since the last one and runs the whole steps built up, keeping the remainder
// for the next frame. The time added is capped at 1/15 s: a stall (a dragged window, a
// tab back from the background) must not fire a whole timed sequence at once.
class FixedStep {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr double kMaxFrame = 1.0 / 15;

  // The steps to run for a frame `elapsed` seconds after the last one.
  int Advance(double elapsed);
  double remainder() const { return m_remainder; }

 private:
  double m_remainder = 0;
};

}  // namespace ts
