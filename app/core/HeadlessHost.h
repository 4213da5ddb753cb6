#pragma once

#include <ostream>

#include "app/core/AppOptions.h"
#include "app/core/HostSession.h"
#include "app/core/ScriptRunner.h"
#include "app/core/Stores.h"

namespace ts {

// Runs the game with no window: a fixed frame time, no sound, and an advert provider
// whose interstitial never loads (the game is entered directly) unless a script's
// `advert load` says so. With `--ads` every advert loads, the banners show, and each
// interstitial is closed the frame after it shows, as a player quick to close it would.
class HeadlessHost : public RunnerHost {
 public:
  // With `trace`, what happens is printed to `traceOut`, one line each.
  HeadlessHost(const AppOptions& options, std::ostream& traceOut);

  Engine& GameEngine() override { return m_host.engine(); }
  GameSession& Session() { return m_host.session(); }
  void Frame(float dt) override;
  void Restart() override { m_host.Restart(); }
  void ScreenSize(int& width, int& height) override;
  FakeAdverts* ScriptedAdverts() override { return &m_adverts; }
  void Recorded(const std::string& line, int frames) override {
    if (PlayRecorder* r = m_host.recorder()) r->Command(line, frames);
  }
  std::string AdvertAt(Vector2 screen) override;
  int BannersShown() override { return m_adverts.bannersShown(); }
  int InterstitialsShown() const { return m_adverts.interstitialsShown(); }

 private:
  struct NoAdverts : FakeAdverts {
    explicit NoAdverts(bool load) { loadsSucceed = load; }
  };

  SilentAudio m_audio;
  bool m_closeAdverts;
  NoAdverts m_adverts;
  Input m_input;
  HostSession m_host;  // after what it uses
};

}  // namespace ts
