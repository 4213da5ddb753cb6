#include "render/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace ts {

void SoundMixer::Play(const std::vector<float>* clip, float volume) {
  if (!clip || clip->empty()) return;
  // A free voice if there is one, else the one that started first (round robin).
  size_t pick = m_next;
  for (size_t k = 0; k < kVoices; ++k) {
    const size_t i = (m_next + k) % kVoices;
    if (!m_voices[i].clip) {
      pick = i;
      break;
    }
  }
  m_voices[pick] = {clip, 0, std::clamp(volume, 0.0f, 1.0f)};
  m_next = (pick + 1) % kVoices;
}

bool SoundMixer::Playing() const {
  return std::any_of(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.clip; });
}

void SoundMixer::Mix(int16_t* out, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (Voice& v : m_voices) {
      if (!v.clip) continue;
      sum += (*v.clip)[v.at] * v.gain;
      if (++v.at == v.clip->size()) v = {};
    }
    if (m_muted) sum = 0;
    out[f] = int16_t(std::lround(std::clamp(sum, -1.0f, 1.0f) * 32767.0f));
  }
}

}  // namespace ts
