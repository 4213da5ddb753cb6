/*
 * Loads the picture and glyph atlases from a folder: CSV indexes first, then the PNG files they
 * describe. LoadAtlasImages takes the picture size from the index already in the AtlasSet, so
 * LoadAtlasIndexes has to fill it beforehand. Both image loaders also leave functions in the set
 * that read the same files again later.
 */
#include <fstream>
#include <memory>
#include <sstream>

#include "render/PictureDetail.h"
#include "render/PngIo.h"
#include "render/Renderer.h"

namespace ts {

namespace {
bool ReadText(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  std::ostringstream s;
  // An empty file still succeeds with an empty text; the index parsers are what refuse it.
  s << in.rdbuf();
  out = s.str();
  return true;
}

// One pass over the picture atlas file; the index says what size it must be.
bool ReadPictures(const std::string& path, int indexWidth, int indexHeight, int level,
                  const std::vector<AtlasEntry>& rects, Image& atlas, std::vector<Image>& copies,
                  std::string& error) {
  // Checked before the file is opened. In an atlas 100 wide, x 90 with width 10 passes and width
  // 11 is refused.
  for (const AtlasEntry& e : rects)
    if (e.x < 0 || e.y < 0 || e.width <= 0 || e.height <= 0 || e.x + e.width > indexWidth ||
        e.y + e.height > indexHeight) {
      error = path + ": a picture lies outside the atlas";
      return false;
    }
  // Stays null until the size callback accepts the picture; the row callback uses it unchecked, so
  // it relies on the size being reported before any row.
  std::unique_ptr<PictureAtlasReduction> reduction;
  bool ok = ReadPngRows(
      path,
      [&](int width, int height, std::string& refusal) {
        if (width != indexWidth || height != indexHeight) {
          refusal = "is " + std::to_string(width) + "x" + std::to_string(height) +
                    ", its index says " + std::to_string(indexWidth) + "x" +
                    std::to_string(indexHeight);
          return false;
        }
        reduction = std::make_unique<PictureAtlasReduction>(width, height, level, rects);
        return true;
      },
      [&](int y, const uint8_t* rgba) { reduction->Row(y, rgba); }, error);
  if (!ok) return false;
  atlas = reduction->TakeAtlas();
  copies = reduction->TakeCopies();
  return true;
}
}  // namespace

bool LoadAtlasIndexes(const std::string& folder, const std::string& language, AtlasSet& out,
                      std::string& error) {
  std::string text;
  const std::string pictures = folder + "/pictures.csv";
  const std::string glyphs = folder + "/glyphs-" + language + ".csv";
  // The && chain stops at the first failure, so error names that one, and text can be reused
  // because each parse ends before the next read.
  return ReadText(pictures, text, error) &&
         ParsePictureIndex(text, pictures, out.pictures, error) && ReadText(glyphs, text, error) &&
         ParseFontIndex(text, glyphs, out.font, error);
}

bool LoadAtlasImages(const std::string& folder, const std::string& language, int level,
                     std::vector<AtlasEntry> detail, AtlasSet& out, std::string& error,
                     bool copiesOnly) {
  const std::string pictures = folder + "/pictures.png";
  const int width = out.pictures.width, height = out.pictures.height;
  // Path and size are captured by value, so the function does not depend on this call's locals or
  // on the set staying where it is.
  out.reread = [pictures, width, height](int lv, const std::vector<AtlasEntry>& rects, Image& atlas,
                                         std::vector<Image>& copies, std::string& err) {
    return ReadPictures(pictures, width, height, lv, rects, atlas, copies, err);
  };
  out.pictureLevel = level;
  out.detailRects = std::move(detail);
  const std::string glyphs = folder + "/glyphs-" + language + ".png";
  out.rereadGlyphs = [glyphs](Image& image, std::string& err) {
    return ReadPng(glyphs, image, err, true);
  };
  // copiesOnly matters only above level 0: level 2 is then read as -1, while pictureLevel still
  // records 2. The rectangles come from out.detailRects because detail has been moved from.
  if (!ReadPictures(pictures, width, height, copiesOnly && level > 0 ? -1 : level,
                    out.detailRects, out.pictureImage,
                    out.detailImages, error) ||
      !ReadPng(glyphs, out.glyphImage, error, true))
    return false;
  // A screen that halves the pictures draws text at most about half the size it was baked
  // at; a distance field halved keeps its edges there, at a quarter of the memory.
  out.glyphLevel = 0;
  // Halved once whatever the level, so level 2 also gives glyphLevel 1. rereadGlyphs returns the
  // image at the file's own size, not halved.
  if (level > 0) {
    Image half;
    HalveGrey(out.glyphImage, half);
    out.glyphImage = std::move(half);
    out.glyphLevel = 1;
  }
  return true;
}

// Replaces the font index and glyph image and leaves the pictures in the set alone. A false return
// may leave the set partly updated, since the index is stored before the image is read.
bool LoadGlyphAtlas(const std::string& folder, const std::string& language, bool halved,
                    AtlasSet& out, std::string& error) {
  std::string text;
  const std::string index = folder + "/glyphs-" + language + ".csv";
  const std::string glyphs = folder + "/glyphs-" + language + ".png";
  if (!ReadText(index, text, error) || !ParseFontIndex(text, index, out.font, error) ||
      !ReadPng(glyphs, out.glyphImage, error, true))
    return false;
  out.rereadGlyphs = [glyphs](Image& image, std::string& err) {
    return ReadPng(glyphs, image, err, true);
  };
  out.glyphLevel = 0;
  if (halved) {
    Image half;
    HalveGrey(out.glyphImage, half);
    out.glyphImage = std::move(half);
    out.glyphLevel = 1;
  }
  return true;
}

}  // namespace ts
