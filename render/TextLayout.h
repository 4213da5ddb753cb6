#pragma once

#include <cstdint>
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

// Where the built string tables allow a line break that no space shows (Japanese phrase
// boundaries, found at build time): a zero-width space, drawn as nothing.
inline constexpr uint32_t kBreakMark = 0x200B;

// Lays text out in `box`: lines break at '\n', after spaces and at break marks, and
// nowhere else unless a run between them is wider than the box: then a word breaks with a
// hyphen, and Japanese between characters but never before closing punctuation or small
// kana nor after an opening bracket. The block of lines is centred vertically and each
// line aligned horizontally. A character the atlas lacks takes the room of a space.
// Appends to `out`.
void LayoutText(const FontIndex& font, std::string_view text, float size, const Rect& box,
                TextAlign align, std::vector<GlyphQuad>& out);

}  // namespace ts
