#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/Assets.h"
#include "render/Synth.h"

namespace ts {

namespace {

constexpr int kSampleRate = 44100;

// clang-format off
EM_JS(int, TsAudioOpen, (), {
  var C = window.AudioContext || window.webkitAudioContext;
  if (!C) return 0;
  Module.tsAudio = {context: new C(), buffers: []};
  return 1;
});

// Returns the buffer's index.
EM_JS(int, TsAudioAddBuffer, (const float* samples, int count, int rate), {
  var a = Module.tsAudio;
  var buffer = a.context.createBuffer(1, count, rate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  a.buffers.push(buffer);
  return a.buffers.length - 1;
});

EM_JS(void, TsAudioPlay, (int index, float volume), {
  var a = Module.tsAudio;
  if (a.context.state != "running") return;
  var source = a.context.createBufferSource();
  source.buffer = a.buffers[index];
  var gain = a.context.createGain();
  gain.gain.value = volume;
  source.connect(gain);
  gain.connect(a.context.destination);
  source.start();
});
// clang-format on

}  // namespace

void WebAudio::Open() {
  if (m_open) return;
  m_open = true;
  if (!TsAudioOpen()) {
    if (m_report) m_report("audio: this browser has no Web Audio, playing silently");
    return;
  }
  std::vector<float> samples;
  for (const std::string& recipe : SynthRecipes()) {
    if (!Synthesize(recipe, kSampleRate, samples) || samples.empty()) continue;
    m_sounds.push_back({recipe, TsAudioAddBuffer(samples.data(), int(samples.size()), kSampleRate)});
  }
}

void WebAudio::PlayOneShot(const AudioClip& clip, float volume) {
  if (!m_open) return;
  for (const auto& [recipe, buffer] : m_sounds)
    if (recipe == clip.synth) {
      if (buffer >= 0) TsAudioPlay(buffer, std::clamp(volume, 0.0f, 1.0f));
      return;
    }
  m_sounds.push_back({clip.synth, -1});  // told once
  if (m_report)
    m_report("audio: clip '" + clip.name + "' names no sound recipe '" + clip.synth + "'");
}

}  // namespace ts
