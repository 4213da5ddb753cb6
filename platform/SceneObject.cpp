/*
 * Keeps a tree of nodes whose stored transforms are relative to the parent. World values are
 * worked out on request by walking up the parent links, and world setters convert back to local
 * ones, so a moved parent carries its children along.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Scene.h"

namespace ts {

SceneObject::SceneObject(Scene* scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_nameKey(NameKey(m_name)) {}

uint32_t SceneObject::NameKey(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  // The unsigned byte keeps characters above 127 from sign-extending into the hash.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

void SceneObject::SetActive(bool active) {
  if (m_active == active) return;
  m_active = active;
  // Told after the flag is stored, so the scene sees the new state.
  if (m_scene) m_scene->OnActiveChanged(this);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->m_parent)
    if (!o->m_active) return false;
  return true;
}

void SceneObject::SetParent(SceneObject* parent) {
  // Unlinking first keeps the object out of two child lists; a null parent makes it a root.
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
}

std::string SceneObject::Path() const {
  return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

Matrix4 SceneObject::LocalToWorld() const {
  Matrix4 local = Matrix4::TRS(localPosition, localRotation, localScale);
  return m_parent ? m_parent->LocalToWorld() * local : local;
}

Vector3 SceneObject::position() const {
  // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return m_parent ? m_parent->LocalToWorld().MultiplyPoint(localPosition) : localPosition;
}

void SceneObject::SetPosition(Vector3 world) {
  localPosition = m_parent ? m_parent->LocalToWorld().Inverse().MultiplyPoint(world) : world;
}

Quaternion SceneObject::rotation() const {
  return m_parent ? (m_parent->rotation() * localRotation).Normalized() : localRotation;
}

void SceneObject::SetRotation(Quaternion world) {
  localRotation =
      m_parent ? (m_parent->rotation().Inverse() * world).Normalized() : world.Normalized();
}

void SceneObject::Translate(Vector3 delta, Space space) {
  if (space == Space::Self) {
    // The delta is turned but not scaled: after a half turn about Y, (0,0,1) moves one world unit
    // towards -Z.
    SetPosition(position() + rotation() * delta);
  } else {
    SetPosition(position() + delta);
  }
}

void SceneObject::Rotate(Vector3 euler, Space space) {
  Quaternion turn = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the own axes, on the left about the world's.
    localRotation = (localRotation * turn).Normalized();
  } else {
    SetRotation(turn * rotation());
  }
}

void SceneObject::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.Length() < 1e-6f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void SceneObject::AttachComponent(Component* component) { m_components.push_back(component); }

}  // namespace ts
