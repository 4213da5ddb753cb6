#pragma once

#include <string>

namespace ts {

class Engine;
class Input;
class SceneObject;

// What the shell page may do to the running game, and what it (or a browser test) may
// read of it. The page calls the exported C functions in WebHooks.cpp; reads are
// strictly read-only.
class WebHooks {
 public:
  void Attach(Engine& engine, Input& input);

  // A touch or mouse button, in canvas (device) pixels with the origin top left.
  void Touch(bool press, float x, float y);
  // The browser's back gesture: taps the shown "BackButton" (the topmost, if several
  // panels carry one). False when none is shown.
  bool Back();

  // JSON: {"frame", "time", "view" (active view's object), "yaw" (main camera), "ui"
  // (names of the UI elements shown), "presses", "releases", "screen": [w, h]}.
  std::string State() const;
  // JSON {"x", "y", "width", "height"} in canvas pixels for a target (object name, path
  // or Component.field): a UI element's rectangle, or the on-screen point of a touch
  // area's centre (width and height 0). "null" when there is no such target on screen.
  std::string RectOf(const std::string& target) const;

 private:
  SceneObject* Resolve(const std::string& target) const;

  Engine* m_engine = nullptr;
  Input* m_input = nullptr;
  long m_presses = 0;
  long m_releases = 0;
};

}  // namespace ts
