#pragma once

#include <string>

#include "platform/Callback.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace ts {

class Engine;
class HouseAdverts;
class SceneObject;

// What the shell page may do to the running game, and what it (or a browser test) may
// read of it. The page calls the exported C functions in WebHooks.cpp; reads are
// strictly read-only.
class WebHooks {
 public:
  // `deliver` takes a touch to the adverts or the game; `screen` is the canvas in pixels.
  void Attach(Engine& engine, const HouseAdverts& adverts,
              Callback<void(const TouchEvent&)> deliver, Callback<Rect()> screen);

  // A touch or mouse button, in canvas (device) pixels with the origin top left.
  void Touch(bool press, float x, float y);
  // The browser's back gesture: presses the topmost open close control, else the shown
  // back button (app/core/BackKey.h). False when there is nothing to close or an advert
  // covers the game.
  bool Back();
  // A key of the page's keyboard events (the DOM's keyCode and location) going down or
  // up; Escape going down is also the back gesture.
  void KeyChange(int keyCode, int location, bool down);

  // JSON: {"frame", "time", "view" (active view's object), "mainView" (the main camera's
  // object), "yaw" (main camera), "ui"
  // (names of the UI elements shown), "presses", "releases" (touches the page sent),
  // "screen": [w, h], "advert": {"showing", "closable"}}.
  std::string State() const;
  // JSON {"x", "y", "width", "height"} in canvas pixels for a target (object name, path
  // or Component.field): a UI element's rectangle, or the on-screen point of a touch
  // area's centre (width and height 0); "advert.close" is the shown advert's close
  // control. "null" when there is no such target on screen.
  std::string RectOf(const std::string& target) const;
  // JSON {"x", "y"} in canvas pixels: where a finger reaches the target now, found as the
  // script runner's taps find it (app/core/Reach.h; also "@Component.Step(N)"), or
  // {"failure"} saying why nothing reaches it (an advert on top included).
  std::string ReachOf(const std::string& target) const;
  // The advert a touch at a screen point would land on instead of the game, "" for none.
  std::string AdvertAt(Vector2 p) const;
  // 1 when the target is active in the hierarchy, 0 when not, -1 when there is none.
  int Shown(const std::string& target) const;

 private:
  SceneObject* Resolve(const std::string& target) const;

  Engine* m_engine = nullptr;
  const HouseAdverts* m_adverts = nullptr;
  Callback<void(const TouchEvent&)> m_deliver;
  Callback<Rect()> m_screen;
  long m_presses = 0;
  long m_releases = 0;
};

}  // namespace ts
