#pragma once

#include "platform/Assets.h"

namespace ts {

// Where one-shot sounds go. The desktop and web builds play them; headless runs drop them.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

class SilentAudio : public AudioOut {
 public:
  void PlayOneShot(const AudioClip&, float) override {}
};

}  // namespace ts
