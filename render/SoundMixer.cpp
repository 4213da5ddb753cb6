#include "render/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace ts {

void SoundMixer::Play(const std::vector<float>* clip, float volume) {
  if (!clip || clip->empty()) return;
  // A free voice if there is one (a free voice counts as started before any), else the one
  // that started longest ago.
  Voice* pick =
      std::min_element(m_voices.begin(), m_voices.end(), [](const Voice& a, const Voice& b) {
        return (a.clip ? a.started : 0) < (b.clip ? b.started : 0);
      });
  *pick = {clip, 0, std::clamp(volume, 0.0f, 1.0f), ++m_plays};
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
