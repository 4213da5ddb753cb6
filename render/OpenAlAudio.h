#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Store.h"

namespace ts {

// One-shot sounds through OpenAL. The clips are synthesised by recipe name when the
// device opens; with no audio device every sound is silence, never a failure.
class OpenAlAudio : public AudioOut {
 public:
  static constexpr int kSampleRate = 44100;

  // With `inBackground` the device is opened and the clips made on a worker thread, so
  // the first frame does not wait for them; sounds asked for before that are dropped.
  explicit OpenAlAudio(Reporter report = ReportToStderr, bool inBackground = true);
  ~OpenAlAudio() override;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMuted(bool muted);
  // Blocks until the device is open (or known to be missing); true when there is one.
  bool WaitReady();

 private:
  void Open();

  Reporter m_report;
  std::thread m_worker;
  std::atomic<bool> m_ready{false};
  bool m_device = false;
  bool m_muted = false;
  void* m_alDevice = nullptr;
  void* m_alContext = nullptr;
  std::map<std::string, unsigned> m_buffers;  // by recipe
  std::vector<unsigned> m_sources;
  size_t m_nextSource = 0;
  std::map<std::string, bool> m_unknown;
};

}  // namespace ts
