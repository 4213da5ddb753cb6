/*
 * Resolves step names against a behaviour's table and calls the matching member function, directly
 * or later through the scene's scheduler. An unknown name throws, whereas an argument out of range
 * is reported and dropped.
 */
#include "platform/Component.h"

#include <stdexcept>

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace ts {

Services& Component::services() const { return m_scene->services(); }

// The result points into the table itself and bindings keep it, so a table must outlive them.
const StepDef* Behaviour::FindStep(std::string_view name) const {
  for (const StepDef& s : Steps())
    if (name == s.name) return &s;
  return nullptr;
}

void Behaviour::Call(const StepDef& step, int arg) {
  switch (step.arg) {
    case StepDef::Arg::None:
      (this->*step.plain)();
      return;
    case StepDef::Arg::Int:
    case StepDef::Arg::Bool:
      // Booleans are checked too, so 2 is refused rather than taken as true. For a step with range
      // 0 to 3, an argument of 4 is reported as outside 0..3.
      if (!step.Accepts(arg)) {
        std::string where = gameObject() ? " on '" + gameObject()->Path() + "'" : "";
        services().ReportOnce(std::string(TypeName()) + "." + step.name + where +
                              ": argument " + std::to_string(arg) + " is outside " +
                              std::to_string(step.min) + ".." + std::to_string(step.max) +
                              "; ignored");
        return;
      }
      if (step.arg == StepDef::Arg::Int)
        (this->*step.withInt)(arg);
      else
        (this->*step.withBool)(arg != 0);
      return;
  }
}

void Behaviour::CallStep(std::string_view name, int arg) {
  const StepDef* step = FindStep(name);
  if (!step)
    throw std::logic_error(std::string(TypeName()) + " has no step '" + std::string(name) + "'");
  Call(*step, arg);
}

Binding BindStep(Behaviour& target, std::string_view step, int arg) {
  const StepDef* s = target.FindStep(step);
  if (!s)
    throw std::logic_error(std::string(target.TypeName()) + " has no step '" + std::string(step) +
                           "'");
  // The argument is not checked here but in Call, when the binding fires.
  return {&target, s, arg};
}

void Behaviour::Invoke(std::string_view name, float delay) {
  scene().scheduler().Invoke(this, name, delay);
}

}  // namespace ts
