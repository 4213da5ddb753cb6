/*
 * Looks up a pattern by name; the position in kPatterns is cast straight to the enum.
 */
#include "platform/Assets.h"

#include <array>
#include <string_view>

namespace ts {

namespace {
// In the order of Pattern.
constexpr std::array<std::string_view, 7> kPatterns = {"plain", "plaster", "wood", "stone",
                                                       "tiles", "metal",   "water"};
}  // namespace

const char* const kPatternNames = "plain, plaster, wood, stone, tiles, metal, water";

// Matching is exact: "stone" at index 3 gives Pattern::Stone. An unknown name leaves out
// unchanged.
bool PatternFromName(const std::string& name, Pattern& out) {
  for (size_t i = 0; i < kPatterns.size(); ++i)
    if (kPatterns[i] == name) {
      out = static_cast<Pattern>(i);
      return true;
    }
  return false;
}

}  // namespace ts
