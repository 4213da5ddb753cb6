#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/SoundMixer.h"

namespace ts {
namespace {

std::vector<int16_t> Mixed(SoundMixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

// Voices add up and are held to the sample range; a clip longer than one write goes on in
// the next; a finished voice is free again and plays silence.
TEST(SoundMixer, VoicesAddUpClipAndCarryOverWrites) {
  const std::vector<float> half(5, 0.5f), loud(2, 0.9f);
  SoundMixer mixer;
  EXPECT_EQ(std::vector<int16_t>(3, 0), Mixed(mixer, 3));
  mixer.Play(&half, 1.0f);
  mixer.Play(&loud, 0.5f);
  // 0.5 + 0.45 twice, then the half clip alone for three more samples.
  EXPECT_EQ((std::vector<int16_t>{31129, 31129, 16384}), Mixed(mixer, 3));
  EXPECT_EQ((std::vector<int16_t>{16384, 16384, 0}), Mixed(mixer, 3));
  EXPECT_FALSE(mixer.Playing());

  mixer.Play(&loud, 1.0f);
  mixer.Play(&loud, 1.0f);
  EXPECT_EQ((std::vector<int16_t>{32767, 32767}), Mixed(mixer, 2)) << "1.8 is held to full scale";
}

// With every voice busy the oldest gives way; muted, voices play on without a sound, and
// go on from where they are once sound is back.
TEST(SoundMixer, BusyVoicesYieldToTheOldestAndMutingKeepsTime) {
  const std::vector<float> tone(100, 0.1f), last(100, -0.2f);
  SoundMixer mixer;
  for (size_t i = 0; i < SoundMixer::kVoices; ++i) mixer.Play(&tone, 1.0f);
  EXPECT_EQ(int16_t(std::lround(0.8f * 32767)), Mixed(mixer, 1)[0]);
  mixer.Play(&last, 1.0f);  // takes the first voice
  EXPECT_EQ(int16_t(std::lround(0.5f * 32767)), Mixed(mixer, 1)[0]);

  mixer.SetMuted(true);
  EXPECT_EQ(std::vector<int16_t>(50, 0), Mixed(mixer, 50));
  mixer.SetMuted(false);
  // The tones end 100 samples after they began (52 gone), the last sound 48 after them.
  const std::vector<int16_t> rest = Mixed(mixer, 60);
  EXPECT_EQ(int16_t(std::lround(0.5f * 32767)), rest[0]);
  EXPECT_EQ(int16_t(std::lround(-0.2f * 32767)), rest[48]);
  EXPECT_EQ(0, rest[59]);
  EXPECT_FALSE(mixer.Playing());

  mixer.Play(nullptr, 1.0f);
  EXPECT_FALSE(mixer.Playing()) << "nothing to play is not a voice";
}

// A voice freed early and taken again is then the youngest: the next sound with every voice
// busy still takes the one that started longest ago.
TEST(SoundMixer, TheOldestGivesWayEvenAfterAVoiceWasFreed) {
  const std::vector<float> oldest(100, 0.3f), tone(100, 0.05f), blip(1, 0.05f), last(100, -0.1f);
  SoundMixer mixer;
  mixer.Play(&oldest, 1.0f);
  mixer.Play(&blip, 1.0f);
  for (size_t i = 2; i < SoundMixer::kVoices; ++i) mixer.Play(&tone, 1.0f);
  Mixed(mixer, 1);          // the blip ends and frees its voice
  mixer.Play(&tone, 1.0f);  // into the freed voice
  mixer.Play(&last, 1.0f);  // every voice busy: the oldest clip stops
  // Seven tones and the last sound, no oldest clip: 0.35 - 0.1.
  EXPECT_EQ(int16_t(std::lround(0.25f * 32767)), Mixed(mixer, 1)[0]);
}

}  // namespace
}  // namespace ts
