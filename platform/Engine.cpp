#include "platform/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/EngineComponents.h"

namespace ts {

Engine::Engine(Services& services, SceneFactory factory, std::string firstScene)
    : m_services(services), m_factory(std::move(factory)) {
  LoadScene(firstScene);
}

void Engine::LoadScene(std::string name) {
  // The old scene goes first: its pending steps and components must not outlive it.
  m_scene.reset();
  m_hasPress = false;
  m_pressed = {};
  m_scene = m_factory(name, m_services);
  LayoutStacks();
  m_scene->MarkBuilt();
  m_scene->scheduler().SetNow(m_time);
  if (m_services.trace)
    m_scene->scheduler().onRun = [this](const Behaviour& b, const StepDef& step) {
      m_services.trace("step " + std::string(b.TypeName()) + "." + step.name);
    };
}

namespace {
bool SameTarget(const PickResult& a, const PickResult& b) {
  return a.ui == b.ui && a.area == b.area;
}
}  // namespace

void Engine::Fire(const PickResult& hit) {
  Binding* binding = nullptr;
  if (hit.ui) {
    if (hit.ui->button) binding = &hit.ui->onClick;
  } else if (hit.area) {
    binding = &hit.area->onTouch;
  }
  if (!binding || !*binding) return;
  if (onClick) onClick(hit);
  binding->target->Call(*binding->step, binding->arg);
}

void Engine::LayoutStacks() {
  for (UIStack* stack : m_scene->stacks()) stack->Layout();
}

void Engine::DispatchInput() {
  std::vector<TouchEvent> touches = m_services.input->TakeTouches();
  // The tap flag belongs to the whole frame, so handlers fired below already see it.
  bool tapped = std::any_of(touches.begin(), touches.end(),
                            [](const TouchEvent& e) { return e.kind == TouchEvent::Kind::Press; });
  m_services.input->BeginFrame(tapped);
  m_framePresses.clear();
  for (const TouchEvent& e : touches) {
    if (e.kind == TouchEvent::Kind::Press) {
      m_framePresses.push_back(e.position);
      m_pressed = Pick(*m_scene, e.position);
      m_hasPress = true;
    } else {
      PickResult hit = Pick(*m_scene, e.position);
      bool click = m_hasPress && hit && SameTarget(hit, m_pressed);
      m_hasPress = false;
      m_pressed = {};
      if (click) Fire(hit);
    }
  }
}

void Engine::Frame(float deltaTime) {
  // Delays asked for in this frame count from this frame's time, so one frame's delay
  // never runs at once; only start steps count from when their behaviours were made (the
  // scene load or the frame before), which is when the scene started for them.
  const double made = m_time;
  m_time += deltaTime;
  m_services.deltaTime = deltaTime;
  m_scene->scheduler().SetNow(m_time);
  if (m_services.adverts) m_services.adverts->Pump(deltaTime);

  DispatchInput();

  m_scene->scheduler().SetNow(made);
  for (Behaviour* b : m_scene->TakeUnstarted()) b->Start();
  m_scene->scheduler().SetNow(m_time);

  // Behaviours added during this loop wait for their start step in the next frame.
  const auto& updaters = m_scene->updaters();
  const size_t count = updaters.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = updaters[i];
    if (b->gameObject()->activeInHierarchy()) b->Update();
  }

  m_scene->scheduler().RunDue(m_time);

  if (m_scene->reloadRequested()) LoadScene(m_scene->reloadTarget());
  // Last, so that what this frame showed or hid is already in place when it is drawn
  // and when the next frame's touches are picked.
  LayoutStacks();

  if (m_services.store) m_services.store->EndFrame();
  m_services.input->EndFrame();
  ++m_frames;
}

}  // namespace ts
