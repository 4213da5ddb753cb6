#include "render/AlsaAudio.h"

#include <alsa/asoundlib.h>

#include <array>
#include <chrono>

#include "render/Synth.h"

namespace ts {

namespace {
// About 23 ms a write; the output holds about three of them, so a sound starts within
// about 70 ms of its touch.
constexpr snd_pcm_uframes_t kPeriod = 1024;
constexpr unsigned kLatencyMicros = 70000;

// ALSA writes its own complaints to the standard error; the game says what it means once.
void Quiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void AlsaAudio::Start() {
  if (m_thread.joinable()) return;
  m_thread = std::thread([this] {
    Open();
    Run();
  });
}

AlsaAudio::~AlsaAudio() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop.store(true, std::memory_order_release);
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  if (m_pcm) snd_pcm_close(static_cast<snd_pcm_t*>(m_pcm));
}

void AlsaAudio::Open() {
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
  if (error >= 0)
    error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               kSampleRate, 1, kLatencyMicros);
  // The configuration ALSA read to find the output is no longer needed: its tree would
  // stay in memory for the whole game.
  snd_config_update_free_global();
  if (error < 0) {
    if (pcm) snd_pcm_close(pcm);
    if (m_report) m_report("audio: no sound device, playing silently");
    return;
  }
  std::map<std::string, std::vector<float>> clips;
  for (const std::string& recipe : SynthRecipes()) {
    if (m_stop.load(std::memory_order_acquire)) break;  // the game is closing
    Synthesize(recipe, kSampleRate, clips[recipe]);
  }
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_clips = std::move(clips);
    m_pcm = pcm;
    m_open = true;
  }
}

void AlsaAudio::Run() {
  if (!m_open) return;
  snd_pcm_t* pcm = static_cast<snd_pcm_t*>(m_pcm);
  std::array<int16_t, kPeriod> period{};
  // The stream's own clock: an output that takes samples faster than it plays them (ALSA's
  // null output does) must not have the loop spin, so it waits for the samples written to
  // be at most the latency ahead of it.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begun = Clock::now();
  double written = 0;  // seconds of sound
  while (!m_stop.load(std::memory_order_acquire)) {
    const Clock::time_point due =
        begun + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(written - kLatencyMicros / 1e6));
    {
      std::unique_lock<std::mutex> hold(m_lock);
      if (m_wake.wait_until(hold, due, [this] { return m_stop.load(std::memory_order_acquire); }))
        break;
      m_mixer.Mix(period.data(), period.size());
    }
    // A write waits while the output is full: that paces the loop.
    snd_pcm_sframes_t done = snd_pcm_writei(pcm, period.data(), period.size());
    if (done < 0) done = snd_pcm_recover(pcm, int(done), 1);
    if (done < 0) {
      if (m_report) m_report(std::string("audio: the output stopped: ") + snd_strerror(int(done)));
      return;
    }
    written += double(period.size()) / kSampleRate;
  }
  snd_pcm_drop(pcm);
}

void AlsaAudio::SetMuted(bool muted) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_mixer.SetMuted(muted);
}

void AlsaAudio::PlayOneShot(const AudioClip& clip, float volume) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_open) return;
  auto it = m_clips.find(clip.synth);
  if (it == m_clips.end()) {
    if (!m_unknown[clip.synth] && m_report)
      m_report("audio: clip '" + clip.name + "' names no sound recipe '" + clip.synth + "'");
    m_unknown[clip.synth] = true;
    return;
  }
  m_mixer.Play(&it->second, volume);
}

}  // namespace ts
