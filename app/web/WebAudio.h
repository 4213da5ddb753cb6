#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Store.h"

namespace ts {

// One-shot sounds through the browser's Web Audio, with the clips synthesised by recipe
// (the desktop's recipes, so both sound the same). The page resumes the audio context on
// the first touch and suspends it while hidden; until Open nothing plays.
class WebAudio : public AudioOut {
 public:
  explicit WebAudio(Reporter report) : m_report(std::move(report)) {}
  // Makes the context and the clips; a browser without Web Audio plays silently.
  void Open();
  void PlayOneShot(const AudioClip& clip, float volume) override;

 private:
  Reporter m_report;
  bool m_open = false;
  // Recipe -> the page's buffer index; -1 for a recipe a clip named that has no sound.
  std::vector<std::pair<std::string, int>> m_sounds;
};

}  // namespace ts
