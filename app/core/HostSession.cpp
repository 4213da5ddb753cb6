/*
 * Owns the stores, the game session over them and an optional recording, and keeps them in step
 * through restarts and errors. Open builds a session on the current stores, wrapping the game's
 * store when tracing; the constructor and Restart both go through it. The recorder watches the
 * input and reaches the scene through the session, so it is detached before it is destroyed, and
 * the session goes before its stores.
 */
#include "app/core/HostSession.h"

#include <cstdio>
#include <stdexcept>

#include "frontend/SettingsManager.h"
#include "platform/EngineComponents.h"

namespace ts {

HostSession::HostSession(const AppOptions& options, AudioOut& audio, Adverts& adverts, Input& input,
                         std::ostream& traceOut)
    : m_options(options), m_audio(audio), m_adverts(adverts), m_input(input), m_traceOut(traceOut) {
  m_store = OpenStore(m_options);
  m_settings = OpenSettingsStore(m_options);
  Open();
  // Recording starts after Open because its header and opening lines need a session and its store.
  if (!m_options.record.empty()) {
    std::string error;
    if (!StartRecording(m_options.record, false, error)) throw std::runtime_error(error);
  }
}

HostSession::~HostSession() {
  if (m_recorder) {
    m_input.SetObserver(nullptr);
    m_recorder->End("# the session ended after " + std::to_string(m_recorder->frame()) +
                    " frames");
    // Destroying the recorder closes its file, which may then be removed. After `Failed` there is
    // no recorder left, so this block is skipped and the file stays.
    m_recorder.reset();
    if (m_recordOnlyIfFailed) std::remove(m_recordPath.c_str());
  }
  // The scene goes before the store it writes to.
  m_session.reset();
}

bool HostSession::StartRecording(const std::string& path, bool onlyIfFailed, std::string& error) {
  // The function looks up the session at each call, since Restart replaces it.
  m_recorder = PlayRecorder::Create(path, [this]() -> Scene& { return m_session->scene(); }, error);
  if (!m_recorder) return false;
  m_recordPath = path;
  m_recordOnlyIfFailed = onlyIfFailed;
  std::string header =
      "# A session of three-spells, recorded: three-spells --headless --script FILE plays it "
      "back.\n# language " + m_session->language();
  if (m_options.noAds) header += ", adverts off (play it back with --no-ads)";
  if (!m_options.scenePath.empty())
    header += "\n# scene " + m_options.scenePath + " (play it back with --scene)";
  m_recorder->Begin(*m_store, header);
  // A house interstitial is ready at once; the fake one only when a script says so.
  if (!m_options.noAds && !m_options.headless) m_recorder->Command("advert load", 1);
  // Attached last, so the header, the saved values and the advert line come before any recorded
  // input.
  m_input.SetObserver(m_recorder.get());
  PlayRecorder::InstallCrashNote();
  return true;
}

void HostSession::Failed(const std::string& message) {
  if (!m_recorder) return;
  m_input.SetObserver(nullptr);
  std::string oneLine = message;
  // Keeps the message on one script line; text after a line break would no longer be part of the
  // comment.
  for (char& c : oneLine)
    if (c == '\n') c = ' ';
  m_recorder->End("# the game ended on an error: " + oneLine);
  m_recorder.reset();
  std::fprintf(stderr, "three-spells: the session up to the error is recorded in %s\n",
               m_recordPath.c_str());
  m_recordOnlyIfFailed = false;
}

void HostSession::Trace(const std::string& line) {
  // There is no session yet while Open is building one, so lines from that time are stamped 0.000.
  double t = m_session ? m_session->engine().time() : 0.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", t);
  // Flushed at once: a trace is read while the game runs, or after it crashed.
  m_traceOut << stamp << line << std::endl;
}

void HostSession::Open() {
  Callback<void(const std::string&)> trace;
  Store* store = m_store.get();
  if (m_options.trace) {
    trace = [this](const std::string& line) { Trace(line); };
    m_tracing = std::make_unique<TracingStore>(*m_store, trace);
    store = m_tracing.get();
  }
  m_lastView.clear();
  // The language the player chose in the settings comes before the system's; --lang
  // before both.
  AppOptions options = m_options;
  // Set on a copy: m_options.lang stays empty, so a restart reads the player's choice again.
  if (options.lang.empty()) options.lang = SettingsManager::LanguageOf(*m_settings);
  m_session = std::make_unique<GameSession>(options, *store, m_audio, m_adverts, m_input, trace);
  m_session->services().settings = m_settings.get();
  m_session->onLanguage = [this](const std::string& language) {
    if (onLanguage) onLanguage(language);
  };
  if (m_options.trace)
    m_session->engine().onClick = [this](const PickResult& hit) {
      Trace("click " + hit.object()->Path());
    };
}

void HostSession::Restart() {
  if (m_recorder) m_recorder->Command("restart");
  const Services& old = m_session->services();
  // Copied before the reset, which destroys the services that `old` refers to.
  const int width = old.screenWidth, height = old.screenHeight;
  m_session.reset();
  // A memory store is kept, as a new one would lose the saved values. A file store is closed
  // before it is opened again, and the tracing store goes first because it refers to it.
  if (!UsesMemoryStore(m_options)) {
    m_tracing.reset();
    m_store.reset();
    m_store = OpenStore(m_options);
    m_settings.reset();
    m_settings = OpenSettingsStore(m_options);
  }
  Open();
  m_session->services().screenWidth = width;
  m_session->services().screenHeight = height;
}

void HostSession::AfterFrame() {
  // The recorder counts frames whether or not tracing is on, so this comes before the return.
  if (m_recorder) m_recorder->AfterFrame();
  if (!m_options.trace) return;
  Camera* view = m_session->scene().ActiveView();
  std::string name = view ? view->gameObject()->Path() : "(none)";
  if (name != m_lastView) {
    Trace("view " + name);
    m_lastView = name;
  }
}

}  // namespace ts
