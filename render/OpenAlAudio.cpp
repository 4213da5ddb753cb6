#include "render/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Assets.h"
#include "render/Synth.h"

namespace ts {

namespace {
// Enough voices for a sound to overlap the next few.
constexpr int kVoices = 8;

#ifndef __EMSCRIPTEN__
// With no PulseAudio (or PipeWire) server to talk to, OpenAL would still load the
// PulseAudio client and the codec libraries it pulls in, megabytes of them, only to fail
// and go on to ALSA. Leave it out of the probe then, unless the player chose the backends.
void SkipAbsentSoundServer() {
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string user =
      runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(getuid());
  std::error_code ec;
  for (const std::string& socket : {user + "/pulse/native", std::string("/run/pulse/native")})
    if (std::filesystem::exists(socket, ec)) return;
  setenv("ALSOFT_DRIVERS", "-pulse,", 0);
}
#endif
}  // namespace

OpenAlAudio::OpenAlAudio(Reporter report, bool inBackground) : m_report(std::move(report)) {
#ifndef __EMSCRIPTEN__
  // Before any thread of ours reads the environment.
  SkipAbsentSoundServer();
#endif
  if (inBackground) {
    m_worker = std::thread([this] { Open(); });
  } else {
    Open();
  }
}

OpenAlAudio::~OpenAlAudio() {
  if (m_worker.joinable()) m_worker.join();
  if (!m_device) return;
  for (ALuint s : m_sources) alSourceStop(s);
  alDeleteSources(ALsizei(m_sources.size()), m_sources.data());
  for (auto& [name, b] : m_buffers) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(m_alContext));
  alcCloseDevice(static_cast<ALCdevice*>(m_alDevice));
}

void OpenAlAudio::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
#ifdef __EMSCRIPTEN__
  const ALCint* attributes = nullptr;  // the browser's OpenAL refuses what it does not know
#else
  // No effects: every one of the hundreds of voices OpenAL sets up would otherwise carry
  // filters for two effect sends, a megabyte in all.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    if (m_report) m_report("audio: no sound device, playing silently");
    m_ready.store(true, std::memory_order_release);
    return;
  }
  m_alDevice = device;
  m_alContext = context;
  std::vector<float> samples;
  std::vector<int16_t> pcm;
  for (const std::string& recipe : SynthRecipes()) {
    Synthesize(recipe, kSampleRate, samples);
    pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      pcm[i] = int16_t(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    ALuint buffer;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                 kSampleRate);
    m_buffers[recipe] = buffer;
  }
  m_sources.resize(kVoices);
  alGenSources(kVoices, m_sources.data());
  m_device = alGetError() == AL_NO_ERROR;
  m_ready.store(true, std::memory_order_release);
}

bool OpenAlAudio::WaitReady() {
  if (m_worker.joinable()) m_worker.join();
  return m_device;
}

void OpenAlAudio::SetMuted(bool muted) {
  m_muted = muted;
  if (m_ready.load(std::memory_order_acquire) && m_device) alListenerf(AL_GAIN, muted ? 0 : 1);
}

void OpenAlAudio::PlayOneShot(const AudioClip& clip, float volume) {
  if (!m_ready.load(std::memory_order_acquire) || !m_device) return;
  auto it = m_buffers.find(clip.synth);
  if (it == m_buffers.end()) {
    if (!m_unknown[clip.synth] && m_report)
      m_report("audio: clip '" + clip.name + "' names no sound recipe '" + clip.synth + "'");
    m_unknown[clip.synth] = true;
    return;
  }
  if (m_muted) alListenerf(AL_GAIN, 0);
  ALuint source = m_sources[m_nextSource];
  m_nextSource = (m_nextSource + 1) % m_sources.size();
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, ALint(it->second));
  alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcePlay(source);
}

}  // namespace ts
