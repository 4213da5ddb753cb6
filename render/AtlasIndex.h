#pragma once

// The indexes of the two atlases baked at build time: where each picture lies in the
// picture atlas, and where each glyph lies in the glyph atlas with its metrics. Both are
// small CSV files next to their PNGs, so the web build can read them without a JSON parser.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FlatMap.h"

namespace ts {

struct AtlasEntry {
  int x = 0, y = 0, width = 0, height = 0;  // atlas pixels, origin top left
};

struct PictureIndex {
  int width = 0, height = 0;                            // of the atlas
  FlatMap<std::string, AtlasEntry> entries;  // by picture key
};

// One glyph, baked as a signed distance field. Metrics are in baked pixels: `left` and
// `top` place the bitmap's top-left corner relative to the pen on the baseline.
struct Glyph {
  uint32_t code = 0;
  AtlasEntry rect;
  float left = 0, top = 0, advance = 0;
};

struct FontIndex {
  int bakeSize = 48;              // em size in pixels the glyphs were baked at
  int spread = 8;                 // distance field spread in baked pixels
  float ascent = 0, descent = 0;  // above and below the baseline, positive
  int width = 0, height = 0;      // of the atlas
  FlatMap<uint32_t, Glyph> glyphs;
  const Glyph* Find(uint32_t code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
  }
};

std::string FormatPictureIndex(const PictureIndex& index);
std::string FormatFontIndex(const FontIndex& index);
// Both return false and name the file and line in `error` for a damaged index.
bool ParsePictureIndex(std::string_view text, const std::string& fileName, PictureIndex& out,
                       std::string& error);
bool ParseFontIndex(std::string_view text, const std::string& fileName, FontIndex& out,
                    std::string& error);

// The atlas key of a scene picture: its file relative to the pictures folder, without the
// extension ("pictures/icons/wand.svg" -> "icons/wand"); the name when it has no file.
std::string PictureKey(std::string_view file, std::string_view name);

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace ts
