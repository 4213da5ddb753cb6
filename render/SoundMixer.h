#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts {

// The game's one-shot sounds mixed into one mono stream of 16-bit samples: a few voices,
// each a clip playing from its start at its own volume. A sound asked for when every voice
// is busy takes the voice that started longest ago. Not thread-safe: the caller locks.
class SoundMixer {
 public:
  static constexpr size_t kVoices = 8;

  // `clip` (samples in -1..1) must stay alive while it plays.
  void Play(const std::vector<float>* clip, float volume);
  void SetMuted(bool muted) { m_muted = muted; }
  // The next `frames` samples; silence where nothing plays. Voices play on while muted.
  void Mix(int16_t* out, size_t frames);
  bool Playing() const;

 private:
  struct Voice {
    const std::vector<float>* clip = nullptr;
    size_t at = 0;
    float gain = 0;
    uint64_t started = 0;  // the number of the Play that started it
  };
  std::array<Voice, kVoices> m_voices{};
  uint64_t m_plays = 0;
  bool m_muted = false;
};

}  // namespace ts
