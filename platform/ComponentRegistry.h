#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/FlatMap.h"

namespace ts {

// Which component types a scene file may name, and how to make them.
class ComponentRegistry {
 public:
  // A plain function rather than a std::function: each of the game's many types would
  // otherwise bring its own copy, destroy and type-name machinery into the web build.
  using Factory = std::unique_ptr<Component> (*)();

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
  FlatMap<std::string, Factory> m_factories;
};

// Registers Camera, MeshRenderer, TouchArea, UIElement, ParticleEffect, AudioSource, Light.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace ts
