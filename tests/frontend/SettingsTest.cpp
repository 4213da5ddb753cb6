#include <gtest/gtest.h>

#include "frontend/SettingsManager.h"
#include "platform/Store.h"

namespace ts {
namespace {

// The master volume from what the settings store holds: missing keys are the defaults,
// a stored volume outside 0..10 is held to it, sound off is silence whatever the volume.
TEST(Settings, MasterVolumeFromTheStoredSettings) {
  struct Case {
    bool hasVolume;
    int volume;
    bool hasOff;
    int off;
    float want;
  };
  const Case cases[] = {
      {false, 0, false, 0, 0.8f}, {true, 10, false, 0, 1.0f}, {true, 0, false, 0, 0.0f},
      {true, 3, true, 0, 0.3f},   {true, 3, true, 1, 0.0f},   {true, 99, false, 0, 1.0f},
      {true, -4, false, 0, 0.0f}, {false, 0, true, 7, 0.0f},
  };
  for (const Case& c : cases) {
    MemoryStore s;
    if (c.hasVolume) s.SetInt(SettingsManager::kVolume, c.volume);
    if (c.hasOff) s.SetInt(SettingsManager::kSoundOff, c.off);
    EXPECT_FLOAT_EQ(SettingsManager::MasterVolume(s), c.want)
        << "volume " << c.volume << " off " << c.off;
  }
}

}  // namespace
}  // namespace ts
