#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace ts {

enum class Key {
  Escape, Enter, Space, Backspace, End, LeftShift, RightShift, LeftControl, RightControl,
  Left, Right, Up, Down, A, D, E, Q, S, W,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, H, M,
};
bool KeyFromName(std::string_view name, Key& out);
const char* KeyName(Key key);  // the name KeyFromName reads  // "Escape", "LeftShift", "Q", ...

// One touch (or mouse button) event, in screen pixels with the origin top left.
struct TouchEvent {
  enum class Kind { Press, Release } kind;
  Vector2 position;
  // Made by the back key on the control it closes, not by a finger: a recording keeps the
  // key, which makes the touch again when played back.
  bool fromKey = false;
};

// Sees every raw event as the app feeds it, before the engine's next frame takes it.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnTouch(const TouchEvent& e) = 0;
  virtual void OnKey(Key key, bool down) = 0;
};

// Input as the game sees it during a frame. The app feeds raw events; the engine turns
// them into this frame's state at the start of the frame.
class Input {
 public:
  // Fed by the app (or the script runner) between frames.
  void PushTouch(TouchEvent e) {
    if (m_observer) m_observer->OnTouch(e);
    m_pending.push_back(e);
  }
  void SetKey(Key key, bool down);
  void SetAxis(std::string_view name, float value);

  // Read by the game.
  bool tap() const { return m_tap; }  // a touch began in this frame
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;  // went down in this frame
  // "Mouse X", "Mouse Y", "Horizontal", "Vertical"; any other name reads 0.
  float GetAxis(std::string_view name) const;
  bool cursorLocked = false;
  void SetObserver(InputObserver* observer) { m_observer = observer; }

  // Engine side.
  std::vector<TouchEvent> TakeTouches();
  void BeginFrame(bool tapped);
  void EndFrame();  // clears per-frame key edges and mouse deltas

 private:
  std::vector<TouchEvent> m_pending;
  // One bit a key (held; went down in this frame): hash maps of them cost the web build
  // their own hash table code.
  uint32_t m_keys = 0;
  uint32_t m_keysDown = 0;
  float m_axes[4] = {};  // by kAxes' order
  bool m_tap = false;
  InputObserver* m_observer = nullptr;
};

}  // namespace ts
