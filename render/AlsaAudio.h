#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Store.h"
#include "render/SoundMixer.h"

namespace ts {

// One-shot sounds on the desktop: the game mixes its few voices itself (SoundMixer) and
// writes one mono stream to ALSA's default output (on a machine with a sound server, that
// is the server). A general sound library held megabytes for hundreds of voices the game
// never uses. The clips are synthesised by recipe name when the output opens; with no
// output every sound is silence, never a failure.
class AlsaAudio : public AudioOut {
 public:
  static constexpr int kSampleRate = 44100;

  explicit AlsaAudio(Reporter report = ReportToStderr) : m_report(std::move(report)) {}
  ~AlsaAudio() override;

  // Opens the output and makes the clips on a thread of their own, once (the window calls
  // it after its first frames, which then share the processor with neither); sounds asked
  // for before they are ready are dropped.
  void Start();
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMuted(bool muted);

 private:
  void Open();
  void Run();

  Reporter m_report;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};  // the game is closing
  std::mutex m_lock;                // the mixer, the clips and whether the output is open
  std::condition_variable m_wake;   // told when the game closes
  bool m_open = false;
  void* m_pcm = nullptr;
  std::map<std::string, std::vector<float>> m_clips;  // by recipe
  std::map<std::string, bool> m_unknown;
  SoundMixer m_mixer;
};

}  // namespace ts
