#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace ts {

class Component;
class Scene;

enum class Space { Self, World };

// A node of the scene: name, own active flag, parent and children, a transform and the
// components attached to it. Objects and components are owned by their Scene.
class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return m_name; }
  // A hash of the name: a search by name compares these first.
  uint32_t nameKey() const { return m_nameKey; }
  static uint32_t NameKey(std::string_view name);
  Scene* scene() const { return m_scene; }

  // Active flags. Shown, hidden and active always mean the own flag.
  void SetActive(bool active);
  bool activeSelf() const { return m_active; }
  bool activeInHierarchy() const;

  // Hierarchy.
  SceneObject* parent() const { return m_parent; }
  const std::vector<SceneObject*>& children() const { return m_children; }
  void SetParent(SceneObject* parent);  // keeps the local transform
  std::string Path() const;             // "Root/Child/Grandchild"

  // Transform: local values relative to the parent.
  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;  // world position
  void SetPosition(Vector3 world);
  Quaternion rotation() const;  // world rotation
  void SetRotation(Quaternion world);
  Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Matrix4 LocalToWorld() const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }

  // Moves by `delta` along the own axes (Self) or the world axes (World).
  void Translate(Vector3 delta, Space space = Space::Self);
  // Rotates by Euler angles in degrees about the own axes (Self) or the world axes.
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  // Turns so that forward points at `target` and up is as close to `worldUp` as possible.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

  // Components.
  const std::vector<Component*>& components() const { return m_components; }
  template <class T>
  T* GetComponent() const {
    for (Component* c : m_components)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  void AttachComponent(Component* component);  // called by Scene

 private:
  Scene* m_scene;
  std::string m_name;
  uint32_t m_nameKey;
  bool m_active = true;
  SceneObject* m_parent = nullptr;
  std::vector<SceneObject*> m_children;
  std::vector<Component*> m_components;
};

}  // namespace ts
