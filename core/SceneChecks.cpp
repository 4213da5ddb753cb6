/*
 * Walks the listed references in order and throws at the first null one; with all set it does
 * nothing.
 */
#include "core/SceneChecks.h"

#include <stdexcept>
#include <string>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace ts {

void RequireFields(const Component& component, std::initializer_list<RequiredField> fields) {
  for (const auto& [name, value] : fields) {
    if (value) continue;
    // A component without an object is reported with "?" as its path.
    std::string where = component.gameObject() ? component.gameObject()->Path() : "?";
    throw std::logic_error(std::string(component.TypeName()) + " on '" + where + "': field '" +
                           name + "' is not set");
  }
}

}  // namespace ts
