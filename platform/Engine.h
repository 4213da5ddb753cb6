#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Picking.h"
#include "platform/Scene.h"

namespace ts {

// Builds a scene by name (the scene loader, or a test fixture). Throws on a broken scene.
using SceneFactory = Callback<std::unique_ptr<Scene>(const std::string& name, Services&)>;

// Owns the current scene and runs frames in a fixed order:
// (1) input: presses set the tap flag, a release over the same target it was pressed on
//     fires that target's binding (UI first, then touch areas by ray pick);
// (2) start steps of behaviours added since the last frame;
// (3) per-frame steps of behaviours whose object is active in the hierarchy;
// (4) delayed steps that have fallen due;
// (5) a requested scene reload;
// then the store makes the frame's writes durable. Drawing is the app's, after Frame.
class Engine {
 public:
  Engine(Services& services, SceneFactory factory, std::string firstScene);

  void Frame(float deltaTime);
  Scene& scene() { return *m_scene; }
  Services& services() { return m_services; }
  double time() const { return m_time; }
  long frameCount() const { return m_frames; }
  // Rebuilds the current scene now (used by the runner's restart).
  void LoadScene(std::string name);  // by value: callers pass the old scene's own name

  // For drawing only: the UI element a touch is held down on (nullptr when none), and where
  // this frame's touches began, in screen pixels.
  const UIElement* held() const { return m_hasPress ? m_pressed.ui : nullptr; }
  const std::vector<Vector2>& framePresses() const { return m_framePresses; }

  // Called when a touch handler or button fires; the runner traces with it.
  Callback<void(const PickResult&)> onClick;

 private:
  void DispatchInput();
  void LayoutStacks();
  void Fire(const PickResult& hit);

  Services& m_services;
  SceneFactory m_factory;
  std::unique_ptr<Scene> m_scene;
  PickResult m_pressed;
  bool m_hasPress = false;
  std::vector<Vector2> m_framePresses;
  double m_time = 0;
  long m_frames = 0;
};

}  // namespace ts
