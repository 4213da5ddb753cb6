#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"
#include "platform/Store.h"

namespace ts {

class Camera;
class UIStack;

// What the engine offers every component: the store, input, sound, adverts, the screen
// and the clock. Owned by the engine, outlives every scene.
class Services {
 public:
  Store* store = nullptr;
  Input* input = nullptr;
  AudioOut* audio = nullptr;
  Adverts* adverts = nullptr;
  // The player's settings, kept apart from the saved game (a new game erases only that);
  // null where a host keeps none.
  Store* settings = nullptr;
  // Every sound's volume is scaled by this (0: sound off), from the settings.
  float masterVolume = 1;
  // From the settings too: every text's size is scaled by this (large text), and with
  // reduced motion nothing fades, ripples or pulses.
  float textScale = 1;
  bool reducedMotion = false;
  // While set, the host outlines every touch area a touch would reach in the active view.
  bool showTouchable = false;
  // The language of the texts shown ("ja", "en"), and how a component asks for another:
  // the host sets every text again and loads what drawing it needs. Empty where the host
  // cannot switch.
  std::string language;
  Callback<void(const std::string&)> switchLanguage;
  // Rooms standing on a grid of this many units, walls half way between: a touch reaches
  // nothing beyond the walls of the room the view stands in (walls take no touches of their
  // own, so a ray would go on into the next room). 0: no rooms, a ray reaches anything.
  float roomGrid = 0;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float deltaTime = 0;
  // Trace of what happens (views, shown and hidden objects, sounds, delayed steps); off
  // when empty.
  Callback<void(const std::string&)> trace;
  // Where a fault that play survives is told (stderr, the browser console).
  Reporter report = ReportToStderr;

  // Tells `message` through `report` the first time only, so a fault met every frame or
  // every tap is one line.
  void ReportOnce(const std::string& message) {
    if (std::find(m_reported.begin(), m_reported.end(), message) != m_reported.end()) return;
    m_reported.push_back(message);
    if (report) report(message);
  }

 private:
  std::vector<std::string> m_reported;  // few, and rare: a list will do
};

// One loaded scene: objects, components, assets and the pending delayed steps. A scene
// reload destroys it and builds a new one; only the store survives.
class Scene {
 public:
  Scene(std::string name, Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_name; }
  Services& services() { return *m_services; }
  const Services& services() const { return *m_services; }
  // Moves a scene built but not yet started to the services it will run with.
  void UseServices(Services& services) { m_services = &services; }
  Scheduler& scheduler() { return m_scheduler; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  void AddComponent(SceneObject* object, std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* Add(SceneObject* object, Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    NoteUpdates(*c);
    T* raw = c.get();
    AddComponent(object, std::move(c));
    return raw;
  }

  // Objects in scene order (depth first, in the order they were created under a parent).
  std::vector<SceneObject*> Objects() const;
  const std::vector<SceneObject*>& roots() const { return m_roots; }
  // Components in the order they were added; the loader adds them in scene order.
  const std::vector<Component*>& components() const { return m_componentOrder; }

  SceneObject* Find(std::string_view name) const;      // by unique name, else null
  SceneObject* FindPath(std::string_view path) const;  // "A/B/C" from a root
  template <class T>
  std::vector<T*> ComponentsOf() const {
    std::vector<T*> out;
    for (Component* c : m_componentOrder)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // The designated main camera (the camera marked `main`), else null.
  Camera* mainCamera() const;
  // The one active view: the first view camera active in the hierarchy, else null.
  Camera* ActiveView() const;
  // The camera that lays out the UI layer, else null (then the UI fills the screen).
  Camera* UiCamera() const;

  // Assets, owned by the scene and looked up by name.
  Material* AddMaterial(Material m);
  Picture* AddPicture(Picture p);
  AudioClip* AddClip(AudioClip c);
  Material* FindMaterial(std::string_view name) const;
  Picture* FindPicture(std::string_view name) const;
  AudioClip* FindClip(std::string_view name) const;
  const std::vector<std::unique_ptr<Material>>& materials() const { return m_materials; }
  const std::vector<std::unique_ptr<Picture>>& pictures() const { return m_pictures; }
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return m_clips; }

  Color ambient{0.35f, 0.35f, 0.4f, 1};

  // The texts the loader took from the string table, by their key.
  struct TextRef {
    Component* component;
    const char* field;  // the name the component's Fields gives
    std::string key;
  };
  void NoteText(Component* c, const char* field, std::string key) {
    m_texts.push_back({c, field, std::move(key)});
  }
  const std::vector<TextRef>& texts() const { return m_texts; }

  // Called by SceneObject::SetActive when an object's own flag changes. Changes made while
  // the scene is being built are not traced: they are its initial state.
  void OnActiveChanged(SceneObject* object);
  void MarkBuilt() { m_built = true; }

  void RequestReload(std::string sceneName);
  bool reloadRequested() const { return m_reloadRequested; }
  const std::string& reloadTarget() const { return m_reloadTarget; }

  // Behaviours whose start step has not run yet, in the order they were added.
  std::vector<Behaviour*> TakeUnstarted();
  // Every behaviour, in the order added (scene order for a loaded scene).
  const std::vector<Behaviour*>& behaviours() const { return m_behaviours; }
  // The behaviours with a per-frame step, in the same order: all the frame loop visits.
  const std::vector<Behaviour*>& updaters() const { return m_updaters; }
  // The UI stacks, laid out every frame: kept as added so the frame never scans components.
  const std::vector<UIStack*>& stacks() const { return m_stacks; }

 private:
  std::string m_name;
  Services* m_services;
  Scheduler m_scheduler;
  std::vector<std::unique_ptr<SceneObject>> m_objects;
  std::vector<SceneObject*> m_roots;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<Component*> m_componentOrder;
  std::vector<Behaviour*> m_unstarted;
  std::vector<Behaviour*> m_behaviours;
  std::vector<Behaviour*> m_updaters;
  // The cameras among the components, in the same order: the view queries run per frame
  // and per facing component as it is built, so they must not walk every component.
  std::vector<Camera*> m_cameras;
  std::vector<UIStack*> m_stacks;
  std::vector<TextRef> m_texts;
  std::vector<std::unique_ptr<Material>> m_materials;
  std::vector<std::unique_ptr<Picture>> m_pictures;
  std::vector<std::unique_ptr<AudioClip>> m_clips;
  bool m_built = false;
  bool m_reloadRequested = false;
  std::string m_reloadTarget;
};

}  // namespace ts
