#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/core/AppOptions.h"
#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "app/core/Stores.h"

namespace ts {

// Runs the game with no window: a fixed frame time, no sound, and an advert provider
// whose interstitial never loads (the game is entered directly).
class HeadlessHost : public RunnerHost {
 public:
  // With `trace`, what happens is printed to `traceOut`, one line each.
  HeadlessHost(AppOptions options, std::ostream& traceOut);
  ~HeadlessHost() override;

  Engine& GameEngine() override { return m_session->engine(); }
  GameSession& Session() { return *m_session; }
  void Frame(float dt) override;
  void Restart() override;
  void ScreenSize(int& width, int& height) override;

 private:
  void Open();
  void Trace(const std::string& line);

  AppOptions m_options;
  std::ostream& m_traceOut;
  std::unique_ptr<Store> m_store;
  std::unique_ptr<TracingStore> m_tracing;
  SilentAudio m_audio;
  FakeAdverts m_adverts;
  Input m_input;
  std::unique_ptr<GameSession> m_session;
  std::string m_lastView;
  int m_screenWidth = 1080;
  int m_screenHeight = 1920;
};

}  // namespace ts
