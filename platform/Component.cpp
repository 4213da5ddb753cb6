#include "platform/Component.h"

#include <stdexcept>

#include "platform/Scene.h"

namespace ts {

Services& Component::services() const { return m_scene->services(); }

const Behaviour::Step* Behaviour::FindStep(const std::string& name) const {
  auto it = m_steps.find(name);
  return it == m_steps.end() ? nullptr : &it->second;
}

void Behaviour::CallStep(const std::string& name, int arg, bool hasArg) {
  const Step* step = FindStep(name);
  if (!step) throw std::logic_error(std::string(TypeName()) + " has no step '" + name + "'");
  if (hasArg && step->withArg) {
    step->withArg(arg);
  } else if (step->plain) {
    step->plain();
  } else {
    step->withArg(arg);
  }
}

void Behaviour::Invoke(const std::string& name, float delay) {
  scene().scheduler().Invoke(this, name, delay);
}

}  // namespace ts
