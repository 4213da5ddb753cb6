#include "platform/Scene.h"

#include "platform/EngineComponents.h"

namespace ts {

Scene::Scene(std::string name, Services& services)
    : m_name(std::move(name)), m_services(&services) {}

Scene::~Scene() {
  // Pending steps point at components about to go.
  m_scheduler.Clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(this, name);
  SceneObject* raw = obj.get();
  m_objects.push_back(std::move(obj));
  if (parent) {
    raw->SetParent(parent);
  } else {
    m_roots.push_back(raw);
  }
  return raw;
}

void Scene::AddComponent(SceneObject* object, std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->m_object = object;
  raw->m_scene = this;
  object->AttachComponent(raw);
  m_components.push_back(std::move(component));
  m_componentOrder.push_back(raw);
  if (Behaviour* b = raw->AsBehaviour()) {
    m_unstarted.push_back(b);
    m_behaviours.push_back(b);
    if (b->updatesEveryFrame()) m_updaters.push_back(b);
  }
  if (auto* cam = dynamic_cast<Camera*>(raw)) m_cameras.push_back(cam);
  if (auto* stack = dynamic_cast<UIStack*>(raw)) m_stacks.push_back(stack);
}

namespace {
void Collect(SceneObject* o, std::vector<SceneObject*>& out) {
  out.push_back(o);
  for (SceneObject* c : o->children()) Collect(c, out);
}
}  // namespace

std::vector<SceneObject*> Scene::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(m_objects.size());
  for (SceneObject* r : m_roots) Collect(r, out);
  return out;
}

// A walk over the objects, comparing their names' hashes first: finding by name is for
// start-up steps, taps of scripts and tests, never a frame's work, and an index by name cost
// the web build a tree's code.
SceneObject* Scene::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  const uint32_t key = SceneObject::NameKey(name);
  for (const auto& o : m_objects)
    if (o->nameKey() == key && o->name() == name) {
      if (found) return nullptr;
      found = o.get();
    }
  return found;
}

SceneObject* Scene::FindPath(std::string_view path) const {
  const std::vector<SceneObject*>* level = &m_roots;
  SceneObject* found = nullptr;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    found = nullptr;
    const uint32_t key = SceneObject::NameKey(part);
    for (SceneObject* o : *level)
      if (o->nameKey() == key && o->name() == part) {
        found = o;
        break;
      }
    if (!found) return nullptr;
    level = &found->children();
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return found;
}

Camera* Scene::mainCamera() const {
  for (Camera* cam : m_cameras)
    if (cam->main) return cam;
  return nullptr;
}

Camera* Scene::ActiveView() const {
  for (Camera* cam : m_cameras)
    if (!cam->ui && cam->gameObject()->activeInHierarchy()) return cam;
  return nullptr;
}

Camera* Scene::UiCamera() const {
  for (Camera* cam : m_cameras)
    if (cam->ui) return cam;
  return nullptr;
}

Material* Scene::AddMaterial(Material m) {
  m_materials.push_back(std::make_unique<Material>(std::move(m)));
  return m_materials.back().get();
}
Picture* Scene::AddPicture(Picture p) {
  m_pictures.push_back(std::make_unique<Picture>(std::move(p)));
  return m_pictures.back().get();
}
AudioClip* Scene::AddClip(AudioClip c) {
  m_clips.push_back(std::make_unique<AudioClip>(std::move(c)));
  return m_clips.back().get();
}

namespace {
template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
  for (const auto& p : list)
    if (p->name == name) return p.get();
  return nullptr;
}
}  // namespace

Material* Scene::FindMaterial(std::string_view name) const { return FindByName(m_materials, name); }
Picture* Scene::FindPicture(std::string_view name) const { return FindByName(m_pictures, name); }
AudioClip* Scene::FindClip(std::string_view name) const { return FindByName(m_clips, name); }

void Scene::OnActiveChanged(SceneObject* object) {
  if (m_built && m_services->trace)
    m_services->trace((object->activeSelf() ? "show " : "hide ") + object->Path());
}

void Scene::RequestReload(std::string sceneName) {
  m_reloadRequested = true;
  m_reloadTarget = std::move(sceneName);
}

std::vector<Behaviour*> Scene::TakeUnstarted() {
  std::vector<Behaviour*> out;
  out.swap(m_unstarted);
  return out;
}

}  // namespace ts
