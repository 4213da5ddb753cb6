#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/core/AppOptions.h"
#include "app/core/GameSession.h"
#include "app/core/PlayRecorder.h"
#include "app/core/Stores.h"

namespace ts {

// What the desktop window and the headless runner keep of the running game: the store
// the options name, the session over it, how it restarts and what it traces. With
// `--trace` every host prints the same lines, each stamped with the game's time: view
// changes, shown and hidden objects, store writes, sounds, delayed steps and clicks.
class HostSession {
 public:
  // Opens the store and the first session; throws SceneLoadError for a broken scene.
  HostSession(const AppOptions& options, AudioOut& audio, Adverts& adverts, Input& input,
              std::ostream& traceOut);
  ~HostSession();

  GameSession& session() { return *m_session; }
  Engine& engine() { return m_session->engine(); }
  // The game quits and starts again: the scene is rebuilt and a store file closed and
  // opened again, as a new process would; the screen size is kept.
  void Restart();
  // Told when the game switches its language (the session's GameSession::onLanguage,
  // kept over restarts).
  Callback<void(const std::string&)> onLanguage;
  // After each engine frame: traces a change of the active view.
  void AfterFrame();

  // Records the session as a play script (`--record` starts one at once). With
  // `onlyIfFailed` the file is a safety copy: removed when the session ends well, kept
  // with the reason by `Failed` or a fatal signal.
  bool StartRecording(const std::string& path, bool onlyIfFailed, std::string& error);
  PlayRecorder* recorder() { return m_recorder.get(); }
  // The game ends on an error: a recording is kept, with the message, and its path told.
  void Failed(const std::string& message);

 private:
  void Open();
  void Trace(const std::string& line);

  AppOptions m_options;
  AudioOut& m_audio;
  Adverts& m_adverts;
  Input& m_input;
  std::ostream& m_traceOut;
  std::unique_ptr<Store> m_store;
  std::unique_ptr<Store> m_settings;  // the player's settings, apart from the saved game
  std::unique_ptr<TracingStore> m_tracing;
  std::unique_ptr<GameSession> m_session;
  std::string m_lastView;
  std::unique_ptr<PlayRecorder> m_recorder;
  std::string m_recordPath;
  bool m_recordOnlyIfFailed = false;
};

}  // namespace ts
