/*
 * Checks the generated sound clips by measurable properties rather than by stored samples: length,
 * peak, a quiet end, and the same result on every run. Clips are told apart by their length and by
 * how often the signal changes sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/Synth.h"

namespace ts {
namespace {

constexpr int kRate = 44100;

// Zero crossings per second: a rough pitch/noisiness signature to tell clips apart.
double CrossingRate(const std::vector<float>& s) {
  // Zero counts as positive. A pure tone crosses twice in each period, so 440 Hz gives about 880.
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * double(kRate) / double(s.size());
}

TEST(Synth, EveryClipOfTheGameIsShortLoudAndInRange) {
  const std::vector<std::string> expected{"airmagic",    "click",   "firemagic",
                                          "freezemagic", "itemget", "unlock"};
  std::vector<std::string> names = SynthRecipes();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<float> s;
    ASSERT_TRUE(Synthesize(name, kRate, s));
    // Between 20 ms (882 samples) and two seconds (88200 samples).
    EXPECT_GT(s.size(), size_t(kRate / 50));
    EXPECT_LT(s.size(), size_t(kRate * 2));
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(peak, 0.8f, 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends without a click";
    std::vector<float> again;
    Synthesize(name, kRate, again);
    // The same name and rate must give identical samples, so any noise in a recipe has to be
    // repeatable.
    EXPECT_EQ(s, again);
  }
}

TEST(Synth, ClipsSoundDifferent) {
  std::vector<std::pair<size_t, double>> signatures;
  for (const std::string& name : SynthRecipes()) {
    std::vector<float> s;
    Synthesize(name, kRate, s);
    signatures.push_back({s.size(), CrossingRate(s)});
  }
  for (size_t i = 0; i < signatures.size(); ++i)
    for (size_t j = i + 1; j < signatures.size(); ++j) {
      bool lengthDiffers = signatures[i].first != signatures[j].first;
      // A difference of 50 crossings a second is about 25 Hz for a pure tone.
      bool pitchDiffers = std::fabs(signatures[i].second - signatures[j].second) > 50;
      EXPECT_TRUE(lengthDiffers || pitchDiffers)
          << SynthRecipes()[i] << " and " << SynthRecipes()[j];
    }
}

TEST(Synth, UnknownRecipeIsRefused) {
  std::vector<float> s;
  EXPECT_FALSE(Synthesize("thunder", kRate, s));
  // A known name is refused too when the sample rate is zero.
  EXPECT_FALSE(Synthesize("unlock", 0, s));
}

}  // namespace
}  // namespace ts
