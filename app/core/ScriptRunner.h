#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/core/FixedStep.h"
#include "platform/Math.h"

namespace ts {

class Engine;
class FakeAdverts;

// What a script runs against. The headless host only advances the engine; the window
// host also draws each frame, so the same script can end in a screenshot.
class RunnerHost {
 public:
  virtual ~RunnerHost() = default;
  virtual Engine& GameEngine() = 0;  // the running game (its scene and services)
  // Advances the game one frame of `dt` seconds (and draws it, in a window).
  virtual void Frame(float dt) = 0;
  // The game quits and starts again: the scene is rebuilt and the store reopened.
  virtual void Restart() = 0;
  // Screen size in pixels as the game sees it.
  virtual void ScreenSize(int& width, int& height) = 0;
  // The scripted advert provider the `advert` commands drive; none in a window, whose
  // house adverts run on their own.
  virtual FakeAdverts* ScriptedAdverts() { return nullptr; }
  // A command that changed the game outside input, for a recording of the session; it
  // steps `frames` frames after it.
  virtual void Recorded(const std::string& /*line*/, int /*frames*/) {}
  // The advert a touch at this screen point lands on instead of the game ("the top
  // banner", "the interstitial advert"), or "" when the game gets it.
  virtual std::string AdvertAt(Vector2 /*screen*/) { return {}; }
  virtual int BannersShown() { return 0; }
};

// Runs a play script (one command per line, `#` starts a comment) at a fixed 1/60 s per
// frame. A tap whose point an advert would take (a shown banner or interstitial) fails. `include FILE` plays another script there (relative to the including one).
// Exit codes: 0 every expectation held, 1 an expectation failed
// ("FILE:LINE: expected ..., found ..."), 2 a malformed line, an unknown command or an
// include that cannot be read or would loop.
class ScriptRunner {
 public:
  ScriptRunner(std::string path, RunnerHost& host, std::ostream& out, std::ostream& err);
  int Run();  // reads the file, then RunText
  int RunText(const std::string& text);
  int RunStream(std::istream& in);  // line by line, as they come (stdin)

  // The shown buttons and enabled touch areas, each as the target that names it in a
  // script (its path), in scene order; whether a tap reaches one now is Reaches.
  std::vector<std::string> TapCandidates();
  bool Reaches(const std::string& target);

  static constexpr float kFrameTime = static_cast<float>(FixedStep::kStep);

 private:
  struct Impl;
  // Plays `lines` of the script at `path`; `including` holds the scripts being played
  // around it, to refuse an include loop.
  int RunLines(Impl& impl, std::istream& lines, const std::string& path,
               std::vector<std::string>& including);

  std::string m_path;
  RunnerHost& m_host;
  std::ostream& m_out;
  std::ostream& m_err;
};

}  // namespace ts
