#pragma once

#include <initializer_list>
#include <utility>

namespace ts {

class Component;

// A scene reference a component cannot work without, by its field name.
using RequiredField = std::pair<const char*, const void*>;

// Called from a creation step: throws std::logic_error naming the component type, its
// object's path and the first field in `fields` that the scene left unset, so a
// half-wired scene fails as it loads instead of in the middle of play.
void RequireFields(const Component& component, std::initializer_list<RequiredField> fields);

}  // namespace ts
