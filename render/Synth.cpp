#include "render/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace ts {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small fixed-seed generator, so every run makes the same clip.
class Noise {
 public:
  explicit Noise(uint32_t seed) : m_state(seed ? seed : 1) {}
  float Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return float(m_state) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t m_state;
};

// Attack then exponential decay; `t` and `attack` in seconds, `decay` the time constant.
float Envelope(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A one-pole low-pass filter whose cut-off can move from sample to sample.
class LowPass {
 public:
  float Step(float x, float cutoff, float rate) {
    float a = 1.0f - std::exp(-kTwoPi * cutoff / rate);
    m_y += a * (x - m_y);
    return m_y;
  }

 private:
  float m_y = 0;
};

struct Tone {
  float start, freq, length;
};

// Bell-like notes: a sine with a soft octave partial and a fast-decaying inharmonic one.
void Bells(std::vector<float>& out, int rate, const std::vector<Tone>& tones, float decay,
           float gain) {
  for (const Tone& tone : tones) {
    int first = int(tone.start * float(rate));
    int count = int(tone.length * float(rate));
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
      float t = float(i) / float(rate);
      float env = Envelope(t, 0.004f, decay);
      float s = std::sin(kTwoPi * tone.freq * t) + 0.35f * std::sin(kTwoPi * 2 * tone.freq * t) +
                0.2f * std::sin(kTwoPi * 2.76f * tone.freq * t) * std::exp(-t / 0.04f);
      out[first + i] += gain * env * s;
    }
  }
}

void Unlock(std::vector<float>& out, int rate) {
  out.assign(size_t(0.55f * float(rate)), 0.0f);
  Noise noise(7);
  LowPass lp;
  // The bolt: two short metallic clacks.
  for (float at : {0.0f, 0.07f}) {
    int first = int(at * float(rate));
    for (int i = 0; i < int(0.03f * float(rate)); ++i) {
      float t = float(i) / float(rate);
      float n = lp.Step(noise.Next(), 3500, float(rate));
      out[first + i] += 0.9f * Envelope(t, 0.001f, 0.006f) * n +
                        0.3f * Envelope(t, 0.001f, 0.01f) * std::sin(kTwoPi * 1800 * t);
    }
  }
  // Then a rising fifth: the lock gives way.
  Bells(out, rate, {{0.14f, 659.3f, 0.41f}, {0.24f, 987.8f, 0.31f}}, 0.12f, 0.45f);
}

void Click(std::vector<float>& out, int rate) {
  out.assign(size_t(0.06f * float(rate)), 0.0f);
  Noise noise(3);
  LowPass lp;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    out[i] = 0.6f * Envelope(t, 0.0005f, 0.004f) * lp.Step(noise.Next(), 5000, float(rate)) +
             0.5f * Envelope(t, 0.0005f, 0.012f) * std::sin(kTwoPi * 1250 * t);
  }
}

void AirMagic(std::vector<float>& out, int rate) {
  const float length = 0.8f;
  out.assign(size_t(length * float(rate)), 0.0f);
  Noise noise(11);
  LowPass lp1, lp2;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    float p = t / length;
    // A gust whose pitch sweeps up and back: band-passed noise with a moving centre.
    float centre = 300 + 1500 * std::sin(kTwoPi * 0.5f * p);
    float n = noise.Next();
    float band = lp1.Step(n, centre * 1.6f, float(rate)) - lp2.Step(n, centre * 0.6f, float(rate));
    float env = std::sin(3.14159265f * p);
    out[i] = 1.8f * env * band + 0.12f * env * std::sin(kTwoPi * (180 + 240 * p) * t);
  }
}

void FreezeMagic(std::vector<float>& out, int rate) {
  out.assign(size_t(0.9f * float(rate)), 0.0f);
  // Glassy high partials that shimmer, then sparkles of ice.
  Bells(out, rate, {{0.0f, 1760, 0.9f}, {0.02f, 2349, 0.85f}, {0.05f, 3136, 0.8f}}, 0.3f, 0.2f);
  Noise noise(23);
  const float sparkles[] = {0.12f, 0.2f, 0.31f, 0.38f, 0.47f, 0.55f, 0.66f};
  for (size_t k = 0; k < std::size(sparkles); ++k) {
    float freq = 2600 + 1800 * (0.5f + 0.5f * noise.Next());
    Bells(out, rate, {{sparkles[k], freq, 0.2f}}, 0.03f, 0.18f);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    out[i] *= 0.75f + 0.25f * std::sin(kTwoPi * 9 * t);
  }
}

void FireMagic(std::vector<float>& out, int rate) {
  const float length = 0.9f;
  out.assign(size_t(length * float(rate)), 0.0f);
  Noise noise(31);
  LowPass roar, body;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(rate);
    float env = Envelope(t, 0.06f, 0.35f);
    // A low roar of filtered noise with a rumbling tone beneath it.
    float r = roar.Step(noise.Next(), 700, float(rate));
    out[i] = 2.2f * env * r + 0.25f * env * std::sin(kTwoPi * (90 - 30 * t) * t);
  }
  // Crackles: short bright pops scattered through the clip.
  for (int k = 0; k < 26; ++k) {
    float at = (0.5f + 0.5f * noise.Next()) * (length - 0.05f);
    int first = int(at * float(rate));
    float amp = 0.25f + 0.2f * noise.Next();
    for (int i = 0; i < int(0.008f * float(rate)) && first + i < int(out.size()); ++i) {
      float t = float(i) / float(rate);
      out[first + i] +=
          amp * Envelope(t, 0.0003f, 0.0015f) * body.Step(noise.Next(), 6000, float(rate));
    }
  }
}

void ItemGet(std::vector<float>& out, int rate) {
  out.assign(size_t(0.6f * float(rate)), 0.0f);
  // A bright rising arpeggio (C, E, G, C) of soft triangle tones.
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int k = 0; k < 4; ++k) {
    int first = int(0.07f * float(k) * float(rate));
    int count = int((k == 3 ? 0.38f : 0.16f) * float(rate));
    for (int i = 0; i < count && first + i < int(out.size()); ++i) {
      float t = float(i) / float(rate);
      float phase = std::fmod(notes[k] * t, 1.0f);
      float tri = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
      out[first + i] += 0.35f * Envelope(t, 0.003f, k == 3 ? 0.12f : 0.06f) * tri;
    }
  }
}

using Recipe = void (*)(std::vector<float>&, int);

// In the names' order, which is the order of SynthRecipes (and of the clips made from it).
// A plain table: a std::map here cost the web build half a kilobyte.
struct NamedRecipe {
  const char* name;
  Recipe make;
};
constexpr NamedRecipe kRecipes[] = {
    {"airmagic", &AirMagic},       {"click", &Click},     {"firemagic", &FireMagic},
    {"freezemagic", &FreezeMagic}, {"itemget", &ItemGet}, {"unlock", &Unlock},
};

}  // namespace

const std::vector<std::string>& SynthRecipes() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const NamedRecipe& r : kRecipes) names.emplace_back(r.name);
    return names;
  }();
  return kNames;
}

bool Synthesize(const std::string& recipe, int sampleRate, std::vector<float>& out) {
  const auto it = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                               [&](const NamedRecipe& r) { return recipe == r.name; });
  if (it == std::end(kRecipes) || sampleRate <= 0) return false;
  it->make(out, sampleRate);
  // Same loudness for every clip, with a short fade at the end against clicks.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  float gain = peak > 0 ? 0.8f / peak : 0;
  size_t fade = std::min(out.size(), size_t(sampleRate / 200));
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] *= gain;
    size_t fromEnd = out.size() - 1 - i;
    if (fromEnd < fade) out[i] *= float(fromEnd) / float(fade);
  }
  return true;
}

}  // namespace ts
