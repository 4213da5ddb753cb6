#pragma once

#include <memory>
#include <string>

#include "platform/Callback.h"

#include "platform/Input.h"
#include "platform/Math.h"

namespace ts {

class Scene;
class SceneObject;
class Store;

// Writes a session as a play script that `--headless --script` plays back exactly: taps
// by target where the touch reached a named control or touch area (`tap NAME HOLD`),
// else by reference point (`tapat X Y HOLD`), keys (`key NAME HOLD`), waits as `frames N`
// of the fixed game step, and what a runner does outside input (the store it starts
// from, `restart`, adverts). HOLD is the frames from press to release, so the replay's
// click lands on the same frame. A press and a release that do not pair up (a drag from
// one control to another, a key held across a tap) are written as they came: `press`,
// `release`, `keydown`, `keyup`.
//
// Each line is written to the file at once, unbuffered, so a game that crashes leaves
// the session up to the crash; `Fatal` adds the reason from a signal handler.
class PlayRecorder : public InputObserver {
 public:
  // The scene is asked for whenever a touch must be named: it changes on reloads.
  PlayRecorder(int fd, Callback<Scene&()> scene);
  // Lines go to `sink` instead (the web page keeps them for the player to save).
  PlayRecorder(Callback<void(const std::string&)> sink, Callback<Scene&()> scene);
  ~PlayRecorder() override;
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // Opens (truncating) a file for a recording; null with `error` set when it cannot.
  static std::unique_ptr<PlayRecorder> Create(const std::string& path,
                                              Callback<Scene&()> scene, std::string& error);

  // The saved game the session starts from, so the replay starts there too.
  void Begin(Store& store, const std::string& header);
  void AfterFrame();
  // A runner command that changes the game outside input, written where it happened; it
  // steps `frames` frames itself.
  void Command(const std::string& line, int frames = 0);
  // Closes the recording with the frames since the last event and a closing comment.
  void End(const std::string& comment);
  long frame() const { return m_frame; }

  void OnTouch(const TouchEvent& e) override;
  void OnKey(Key key, bool down) override;

  // On a fatal signal the open recording gets a last line naming it (written with
  // write(2) only, as a signal handler must), then the signal takes its course.
  static void InstallCrashNote();

 private:
  struct Press {
    long frame;
    Vector2 screen;
    Vector2 reference;
    SceneObject* object;
  };
  void Write(const std::string& line);
  void StepTo(long frame);  // `frames N` up to the given frame
  void FlushPress();        // a press that will not become a tap: written as it came
  void FlushKeys();
  std::string TargetName(SceneObject* object);

  int m_fd = -1;
  Callback<void(const std::string&)> m_sink;
  Callback<Scene&()> m_scene;
  long m_frame = 0;    // fixed steps the game has run
  long m_written = 0;  // steps the script written so far runs
  bool m_havePress = false;
  Press m_press{};
  // For each key: the frame it went down, or not held, or held and written as `keydown`.
  static constexpr int kKeys = int(Key::M) + 1;
  static constexpr long kUp = -1, kWritten = -2;
  long m_keysDown[kKeys];
  bool m_ended = false;
};

}  // namespace ts
