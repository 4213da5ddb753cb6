// Bakes the two atlases at build time, so nothing is rasterised at run time:
//   ts_atlas_tool pictures OUT.png OUT.csv RASTER_DIR PNG...
//     packs pictures already rasterised from SVG (key: path under RASTER_DIR, no extension)
//   ts_atlas_tool glyphs [--size PX] [--spread PX] FONT OUT.png OUT.csv STRINGS.json...
//     bakes a distance-field glyph for every character of the string tables plus ASCII
//     (from FONT's first face), at an em of PX pixels (default 48) with a distance field
//     reaching PX pixels out (default 8)

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/AtlasIndex.h"
#include "render/Image.h"
#include "render/PngIo.h"

namespace fs = std::filesystem;
using ts::Image;

namespace {

constexpr int kMaxAtlas = 4096;
constexpr int kDefaultGlyphBakeSize = 48;
constexpr int kDefaultGlyphSpread = 8;
// Characters the game draws besides its string tables (the advert's close mark, ellipsis).
constexpr char32_t kExtraCharacters[] = U"×…";

struct Item {
  std::string key;
  Image image;
  ts::AtlasEntry place;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "ts_atlas_tool: %s\n", message.c_str());
  return 1;
}

// Shelf packing into a fixed width; returns the height used, or -1 when it overflows. Each
// item owns `padding` on every side: a gap shared between neighbours would get one
// neighbour's edge written up to the other's.
int Pack(std::vector<Item*>& items, int width, int padding) {
  std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    return a->image.height != b->image.height ? a->image.height > b->image.height : a->key < b->key;
  });
  int x = padding, y = padding, shelf = 0;
  for (Item* it : items) {
    int w = it->image.width, h = it->image.height;
    if (w + 2 * padding > width) return -1;
    if (x + w + padding > width) {
      x = padding;
      y += shelf + 2 * padding;
      shelf = 0;
    }
    it->place = {x, y, w, h};
    x += w + 2 * padding;
    shelf = std::max(shelf, h);
  }
  int height = y + shelf + padding;
  return height <= kMaxAtlas ? height : -1;
}

Image HalfSize(const Image& src) {
  Image out(std::max(1, src.width / 2), std::max(1, src.height / 2), src.channels);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < src.channels; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            sum += src.At(std::min(src.width - 1, 2 * x + dx),
                          std::min(src.height - 1, 2 * y + dy))[c];
        out.At(x, y)[c] = uint8_t((sum + 2) / 4);
      }
  return out;
}

// Copies an item into the atlas and repeats its edge pixels into the padding, so
// filtering and mipmaps never pull in a neighbour.
void Blit(Image& atlas, const Item& item, int padding) {
  const Image& src = item.image;
  for (int y = -padding; y < src.height + padding; ++y)
    for (int x = -padding; x < src.width + padding; ++x) {
      int ax = item.place.x + x, ay = item.place.y + y;
      if (ax < 0 || ay < 0 || ax >= atlas.width || ay >= atlas.height) continue;
      const uint8_t* p = src.At(std::clamp(x, 0, src.width - 1), std::clamp(y, 0, src.height - 1));
      std::copy(p, p + src.channels, atlas.At(ax, ay));
    }
}

int PackPictures(int argc, char** argv) {
  if (argc < 5) return Fail("usage: pictures OUT.png OUT.csv RASTER_DIR PNG...");
  std::string outPng = argv[2], outCsv = argv[3];
  fs::path root = argv[4];
  std::vector<Item> items;
  for (int i = 5; i < argc; ++i) {
    Item it;
    fs::path file = argv[i];
    it.key = fs::relative(file, root).replace_extension().generic_string();
    std::string error;
    if (!ts::ReadPng(file.string(), it.image, error)) return Fail(error);
    // Premultiplied alpha: filtering then never darkens the edges of a picture.
    for (size_t p = 0; p < it.image.pixels.size(); p += 4) {
      uint8_t* px = &it.image.pixels[p];
      for (int c = 0; c < 3; ++c) px[c] = uint8_t((px[c] * px[3] + 127) / 255);
    }
    items.push_back(std::move(it));
  }
  // Wide enough that the mip levels a half-size screen samples from (and the atlas halved
  // for a small screen) still keep a neighbour's edge out of every picture.
  constexpr int kPadding = 16;
  std::vector<Item*> order;
  for (Item& it : items) order.push_back(&it);
  int width = 1024, height = -1;
  while (true) {
    height = Pack(order, width, kPadding);
    // Square-ish atlases waste the least of a texture size limit.
    if (height > 0 && (height <= width || width >= kMaxAtlas)) break;
    if (width < kMaxAtlas) {
      width *= 2;
      continue;
    }
    // Still too much: halve the largest picture and try again.
    Item* largest = *std::max_element(order.begin(), order.end(), [](Item* a, Item* b) {
      return a->image.width * a->image.height < b->image.width * b->image.height;
    });
    std::fprintf(stderr, "ts_atlas_tool: halving picture '%s' (%dx%d) to fit the atlas\n",
                 largest->key.c_str(), largest->image.width, largest->image.height);
    largest->image = HalfSize(largest->image);
  }
  height = std::max(4, (height + 3) / 4 * 4);
  Image atlas(width, height, 4);
  ts::PictureIndex index;
  index.width = width;
  index.height = height;
  for (const Item& it : items) {
    Blit(atlas, it, kPadding);
    index.entries[it.key] = it.place;
  }
  std::string error;
  if (!ts::WritePng(outPng, atlas, error)) return Fail(error);
  std::ofstream(outCsv) << ts::FormatPictureIndex(index);
  return 0;
}

void CollectStrings(const nlohmann::json& j, std::set<uint32_t>& codes) {
  if (j.is_string()) {
    for (uint32_t c : ts::DecodeUtf8(j.get<std::string>()))
      if (c >= 32 && c != 0x200B) codes.insert(c);  // nor the zero-width break mark
  } else if (j.is_structured()) {
    for (const auto& v : j) CollectStrings(v, codes);
  }
}

int BakeGlyphs(int argc, char** argv) {
  const char* kUsage =
      "usage: glyphs [--size PX] [--spread PX] FONT OUT.png OUT.csv [STRINGS.json...]";
  int bakeSize = kDefaultGlyphBakeSize, spread = kDefaultGlyphSpread;
  int first = 2;
  while (first + 1 < argc &&
         (std::string(argv[first]) == "--size" || std::string(argv[first]) == "--spread")) {
    int& value = std::string(argv[first]) == "--size" ? bakeSize : spread;
    value = std::atoi(argv[first + 1]);
    if (value <= 0) return Fail(std::string(argv[first]) + " needs a number of pixels");
    first += 2;
  }
  argv += first - 2;
  argc -= first - 2;
  if (argc < 5) return Fail(kUsage);
  std::string fontPath = argv[2], outPng = argv[3], outCsv = argv[4];
  std::set<uint32_t> codes;
  for (uint32_t c = 32; c < 127; ++c) codes.insert(c);
  for (char32_t c : kExtraCharacters)
    if (c) codes.insert(c);
  for (int i = 5; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) return Fail(std::string(argv[i]) + ": cannot read");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return Fail(std::string(argv[i]) + ": not valid JSON");
    CollectStrings(j, codes);
  }

  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib)) return Fail("cannot start FreeType");
  FT_Int ftSpread = spread;
  FT_Property_Set(lib, "sdf", "spread", &ftSpread);
  if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) return Fail(fontPath + ": cannot open font");
  FT_Set_Pixel_Sizes(face, 0, bakeSize);

  ts::FontIndex index;
  index.bakeSize = bakeSize;
  index.spread = spread;
  index.ascent = float(face->size->metrics.ascender) / 64.0f;
  index.descent = -float(face->size->metrics.descender) / 64.0f;
  std::vector<Item> items;
  std::vector<ts::Glyph> glyphs;
  for (uint32_t code : codes) {
    FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
    if (glyphIndex == 0) {
      std::fprintf(stderr, "ts_atlas_tool: %s has no glyph for U+%04X\n", fontPath.c_str(),
                   unsigned(code));
      continue;
    }
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT)) continue;
    ts::Glyph g;
    g.code = code;
    g.advance = float(face->glyph->advance.x) / 64.0f;
    Item it;
    it.key = std::to_string(code);
    if (face->glyph->outline.n_points > 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      it.image = Image(int(bm.width), int(bm.rows), 1);
      for (unsigned y = 0; y < bm.rows; ++y)
        std::copy(bm.buffer + y * bm.pitch, bm.buffer + y * bm.pitch + bm.width,
                  it.image.At(0, int(y)));
      g.left = float(face->glyph->bitmap_left);
      g.top = float(face->glyph->bitmap_top);
    }
    glyphs.push_back(g);
    items.push_back(std::move(it));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  std::vector<Item*> order;
  for (Item& it : items)
    if (it.image.width > 0) order.push_back(&it);
  constexpr int kPadding = 2;
  int width = 1024, height = -1;
  while ((height = Pack(order, width, kPadding)) < 0) {
    if (width >= kMaxAtlas) return Fail("too many characters for one glyph atlas");
    width *= 2;
  }
  height = std::max(4, (height + 3) / 4 * 4);
  Image atlas(width, height, 1);
  index.width = width;
  index.height = height;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].image.width > 0) {
      // Glyph borders are already far outside the shape: no edge repeat needed.
      Blit(atlas, items[i], 0);
      glyphs[i].rect = items[i].place;
    }
    index.glyphs[glyphs[i].code] = glyphs[i];
  }
  std::string error;
  if (!ts::WritePng(outPng, atlas, error)) return Fail(error);
  std::ofstream(outCsv) << ts::FormatFontIndex(index);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pictures") return PackPictures(argc, argv);
  if (mode == "glyphs") return BakeGlyphs(argc, argv);
  return Fail("usage: ts_atlas_tool pictures|glyphs ...");
}
