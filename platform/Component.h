#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace ts {

class Behaviour;
class Component;
class Scene;
class SceneObject;
class Services;

// One step of a behaviour class, declared once in the class's static step table: its name,
// the member function and the argument it takes (none, or an integer in [min, max]; a
// boolean step takes 0 or 1). Touch areas, buttons and the scheduler call steps through it.
struct StepDef {
  enum class Arg : uint8_t { None, Int, Bool };
  const char* name = "";
  Arg arg = Arg::None;
  int min = 0;
  int max = 0;
  void (Behaviour::*plain)() = nullptr;
  void (Behaviour::*withInt)(int) = nullptr;
  void (Behaviour::*withBool)(bool) = nullptr;

  bool TakesArg() const { return arg != Arg::None; }
  bool Accepts(int v) const { return v >= min && v <= max; }
};

template <class T>
  requires std::derived_from<T, Behaviour>
StepDef Step(const char* name, void (T::*fn)()) {
  StepDef d;
  d.name = name;
  d.plain = static_cast<void (Behaviour::*)()>(fn);
  return d;
}
template <class T>
  requires std::derived_from<T, Behaviour>
StepDef Step(const char* name, void (T::*fn)(int), int min, int max) {
  StepDef d;
  d.name = name;
  d.arg = StepDef::Arg::Int;
  d.min = min;
  d.max = max;
  d.withInt = static_cast<void (Behaviour::*)(int)>(fn);
  return d;
}
template <class T>
  requires std::derived_from<T, Behaviour>
StepDef Step(const char* name, void (T::*fn)(bool)) {
  StepDef d;
  d.name = name;
  d.arg = StepDef::Arg::Bool;
  d.max = 1;
  d.withBool = static_cast<void (Behaviour::*)(bool)>(fn);
  return d;
}

// What a touch area or a button calls: a step of a behaviour, with its integer argument
// when the step takes one (the number that tells apart objects sharing one handler).
struct Binding {
  Behaviour* target = nullptr;
  const StepDef* step = nullptr;
  int arg = 0;
  explicit operator bool() const { return target != nullptr && step != nullptr; }
  std::string_view StepName() const { return step ? step->name : ""; }
};

// How the scene may use a field: set it or not (optional), set it always (required), or
// leave it alone (the component's own state, readable by tools and tests only).
enum class FieldUse : uint8_t { Optional, Required, State };
inline constexpr FieldUse kRequired = FieldUse::Required;
inline constexpr FieldUse kState = FieldUse::State;

// A reference to a component of a named type whose class need not be known where the
// reference is declared (a manager still to be built). Set by the scene like any other
// component reference; `T` must be complete only where the reference is used.
class ComponentLink {
 public:
  explicit ComponentLink(const char* typeName) : m_typeName(typeName) {}
  Component* component() const { return m_component; }
  const char* typeName() const { return m_typeName; }
  explicit operator bool() const { return m_component != nullptr; }
  void Set(Component* c) { m_component = c; }

 protected:
  Component* m_component = nullptr;

 private:
  friend class FieldVisitor;
  const char* m_typeName;
};

template <class T>
class ComponentRef : public ComponentLink {
 public:
  explicit ComponentRef(const char* typeName) : ComponentLink(typeName) {}
  T* get() const { return static_cast<T*>(m_component); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ComponentRef& operator=(T* c) {
    m_component = c;
    return *this;
  }
};

// Visits the fields of a component by name. The scene loader sets them, the script runner
// and the tools read them; every visitor sees the same list, so a field cannot be settable
// but unreadable or the other way round. A visitor overrides only the kinds it handles.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
    requires(!std::derived_from<T, ComponentLink>)
  void Field(const char* name, T& v, FieldUse use = FieldUse::Optional) {
    Visit(name, v, use);
  }
  // A reference to a component of type T on the object at the given path.
  template <class T>
    requires std::derived_from<T, Component>
  void Field(const char* name, T*& v, FieldUse use = FieldUse::Optional) {
    Component* c = v;
    VisitComponent(name, c, T::kTypeName, &IsA<T>, use);
    v = dynamic_cast<T*>(c);
  }
  template <class T>
    requires std::derived_from<T, Component>
  void Field(const char* name, std::vector<T*>& v, FieldUse use = FieldUse::Optional) {
    std::vector<Component*> list(v.begin(), v.end());
    VisitComponentList(name, list, T::kTypeName, &IsA<T>, use);
    v.clear();
    for (Component* c : list) v.push_back(dynamic_cast<T*>(c));
  }
  void Field(const char* name, ComponentLink& v, FieldUse use = FieldUse::Optional) {
    VisitComponent(name, v.m_component, v.m_typeName, nullptr, use);
  }

  // Null: compare the component's type name with `typeName`.
  using TypeTest = bool (*)(const Component*);

 protected:
  // One overload per field kind; each is a no-op until a visitor needs it.
  virtual void Visit(const char*, bool&, FieldUse) {}
  virtual void Visit(const char*, int&, FieldUse) {}
  virtual void Visit(const char*, float&, FieldUse) {}
  virtual void Visit(const char*, std::string&, FieldUse) {}
  virtual void Visit(const char*, Vector3&, FieldUse) {}
  virtual void Visit(const char*, Color&, FieldUse) {}
  virtual void Visit(const char*, Rect&, FieldUse) {}
  virtual void Visit(const char*, SceneObject*&, FieldUse) {}
  virtual void Visit(const char*, Material*&, FieldUse) {}
  virtual void Visit(const char*, Picture*&, FieldUse) {}
  virtual void Visit(const char*, AudioClip*&, FieldUse) {}
  virtual void Visit(const char*, Binding&, FieldUse) {}
  virtual void Visit(const char*, std::vector<int>&, FieldUse) {}
  virtual void Visit(const char*, std::vector<SceneObject*>&, FieldUse) {}
  virtual void Visit(const char*, std::vector<Material*>&, FieldUse) {}
  virtual void Visit(const char*, std::vector<Picture*>&, FieldUse) {}
  virtual void VisitComponent(const char*, Component*&, const char* /*typeName*/, TypeTest,
                              FieldUse) {}
  virtual void VisitComponentList(const char*, std::vector<Component*>&,
                                  const char* /*typeName*/, TypeTest, FieldUse) {}

 private:
  template <class T>
  static bool IsA(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
  }
};

// Anything attached to a scene object. Each concrete type has a `kTypeName`, the name
// the scene file uses, and lists its fields in `Fields`.
class Component {
 public:
  virtual ~Component() = default;
  virtual const char* TypeName() const = 0;
  virtual void Fields(FieldVisitor&) {}
  // This component as a behaviour, else null: asked once as it is added, never per frame.
  virtual Behaviour* AsBehaviour() { return nullptr; }

  SceneObject* gameObject() const { return m_object; }
  Scene& scene() const { return *m_scene; }
  Services& services() const;

 private:
  friend class Scene;
  SceneObject* m_object = nullptr;
  Scene* m_scene = nullptr;
};

// A game behaviour: creation, start and per-frame steps, and the named steps of its class
// that the scheduler, touch areas and buttons call.
class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() override { return this; }

  // Runs as the scene is built, after every field of every component is set.
  virtual void Awake() {}
  // Runs once at scene start, whether or not the object is active.
  virtual void Start() {}
  // Runs once per frame while the object is active in the hierarchy. The engine calls it
  // only for classes that override it (see UpdatesEveryFrame).
  virtual void Update() {}
  // After the texts from the string table were set in another language: a behaviour
  // that copied one of them elsewhere sets it again.
  virtual void TextsChanged() {}

  // The class's step table; empty for a behaviour with no named steps.
  virtual std::span<const StepDef> Steps() const { return {}; }
  const StepDef* FindStep(std::string_view name) const;

  // Calls a step of this behaviour's table. An argument the step does not take, or one
  // outside its range, is reported once and the call ignored: play goes on.
  void Call(const StepDef& step, int arg = 0);
  // The same by name; throws std::logic_error for an unknown name (a programming error).
  void CallStep(std::string_view name, int arg = 0);

  // False for a class that leaves Update as it is: the engine then never asks it per frame.
  bool updatesEveryFrame() const { return m_updates; }
  void SetUpdatesEveryFrame(bool updates) { m_updates = updates; }

 protected:
  // Requests the named step of this behaviour after `delay` seconds. The name must be in
  // the step table and take no argument: an unknown one throws std::logic_error at once.
  void Invoke(std::string_view name, float delay);

 private:
  bool m_updates = true;
};

// A binding to the named step of `target`, as the scene loader makes one; throws
// std::logic_error for an unknown step (for scenes built in code).
Binding BindStep(Behaviour& target, std::string_view step, int arg = 0);

// Whether T overrides Behaviour::Update; the registry and Scene::Add record it.
template <class T>
inline constexpr bool kOverridesUpdate =
    !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;

template <class T>
void NoteUpdates(T& c) {
  if constexpr (std::derived_from<T, Behaviour>) c.SetUpdatesEveryFrame(kOverridesUpdate<T>);
}

}  // namespace ts
