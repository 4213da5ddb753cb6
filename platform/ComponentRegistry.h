#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"

namespace ts {

// Which component types a scene file may name, and how to make them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Add() {
    m_factories[T::kTypeName] = []() -> std::unique_ptr<Component> {
      auto c = std::make_unique<T>();
      NoteUpdates(*c);
      return c;
    };
  }
  std::unique_ptr<Component> Create(const std::string& typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second();
  }
  bool Has(const std::string& typeName) const { return m_factories.count(typeName) != 0; }

 private:
  std::map<std::string, Factory> m_factories;
};

// Registers Camera, MeshRenderer, TouchArea, UIElement, ParticleEffect, AudioSource, Light.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace ts
