#pragma once

#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "render/AtlasIndex.h"
#include "render/Canvas.h"

namespace ts {

struct GlyphQuad {
  Rect dest;  // in the caller's pixels, origin top left
  const Glyph* glyph = nullptr;
};

// Line height as a multiple of the em size: roomy enough for Japanese text.
inline constexpr float kLineSpacing = 1.3f;

// Lays text out in `box`: lines break at '\n', between words of Latin text and between
// any two characters of Japanese text (never before closing punctuation nor after an
// opening bracket); the block of lines is centred vertically and each line aligned
// horizontally. A character the atlas lacks takes the room of a space. Appends to `out`.
void LayoutText(const FontIndex& font, std::string_view text, float size, const Rect& box,
                TextAlign align, std::vector<GlyphQuad>& out);

}  // namespace ts
