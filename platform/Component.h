#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace ts {

class Component;
class Scene;
class SceneObject;
class Services;

// What a touch area or a button calls: a public step of a behaviour, with an optional
// integer argument (the number that tells apart objects sharing one handler).
struct Binding {
  Component* target = nullptr;
  std::string step;
  int arg = 0;
  bool hasArg = false;
  explicit operator bool() const { return target != nullptr; }
};

// Visits the scene-set fields of a component by name. The scene loader sets them, the
// script runner reads them; both use the same list so a field cannot be settable but
// unreadable or the other way round.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vector3& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;
  virtual void Field(const char* name, Rect& v) = 0;
  virtual void Field(const char* name, SceneObject*& v) = 0;
  virtual void Field(const char* name, std::vector<SceneObject*>& v) = 0;
  virtual void Field(const char* name, Material*& v) = 0;
  virtual void Field(const char* name, Picture*& v) = 0;
  virtual void Field(const char* name, std::vector<Picture*>& v) = 0;
  virtual void Field(const char* name, AudioClip*& v) = 0;
  virtual void Field(const char* name, Binding& v) = 0;

  // A reference to a component of type T on the object at the given path.
  template <class T>
    requires std::derived_from<T, Component>
  void Field(const char* name, T*& v) {
    Component* c = v;
    ComponentField(name, c, T::kTypeName, &IsA<T>);
    v = dynamic_cast<T*>(c);
  }
  template <class T>
    requires std::derived_from<T, Component>
  void Field(const char* name, std::vector<T*>& v) {
    std::vector<Component*> list(v.begin(), v.end());
    ComponentListField(name, list, T::kTypeName, &IsA<T>);
    v.clear();
    for (Component* c : list) v.push_back(dynamic_cast<T*>(c));
  }

  using TypeTest = bool (*)(const Component*);
  virtual void ComponentField(const char* name, Component*& v, const char* typeName,
                              TypeTest test) = 0;
  virtual void ComponentListField(const char* name, std::vector<Component*>& v,
                                  const char* typeName, TypeTest test) = 0;

 private:
  template <class T>
  static bool IsA(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
  }
};

// Anything attached to a scene object. Each concrete type has a `kTypeName`, the name
// the scene file uses, and lists its scene-set fields in `Fields`.
class Component {
 public:
  virtual ~Component() = default;
  virtual const char* TypeName() const = 0;
  virtual void Fields(FieldVisitor&) {}

  SceneObject* gameObject() const { return m_object; }
  Scene& scene() const { return *m_scene; }
  Services& services() const;

 private:
  friend class Scene;
  SceneObject* m_object = nullptr;
  Scene* m_scene = nullptr;
};

// A game behaviour: creation, start and per-frame steps, and named steps that the
// scheduler, touch areas and buttons call.
class Behaviour : public Component {
 public:
  // Runs as the scene is built, after every field of every component is set.
  virtual void Awake() {}
  // Runs once at scene start, whether or not the object is active.
  virtual void Start() {}
  // Runs once per frame while the object is active in the hierarchy.
  virtual void Update() {}

  struct Step {
    std::function<void()> plain;
    std::function<void(int)> withArg;
  };
  const Step* FindStep(const std::string& name) const;
  // Calls a named step; throws std::logic_error for an unknown name.
  void CallStep(const std::string& name, int arg = 0, bool hasArg = false);
  const std::unordered_map<std::string, Step>& steps() const { return m_steps; }

 protected:
  template <class T>
  void RegisterStep(const char* name, void (T::*fn)()) {
    m_steps[name].plain = [this, fn] { (static_cast<T*>(this)->*fn)(); };
  }
  template <class T>
  void RegisterStep(const char* name, void (T::*fn)(int)) {
    m_steps[name].withArg = [this, fn](int a) { (static_cast<T*>(this)->*fn)(a); };
  }
  template <class T>
  void RegisterStep(const char* name, void (T::*fn)(bool)) {
    m_steps[name].withArg = [this, fn](int a) { (static_cast<T*>(this)->*fn)(a != 0); };
  }

  // Requests the named step of this behaviour after `delay` seconds. The name must be
  // registered: an unknown one throws std::logic_error at once.
  void Invoke(const std::string& name, float delay);

 private:
  std::unordered_map<std::string, Step> m_steps;
};

}  // namespace ts
