/*
 * Works out how far the picture atlas can be halved for a given UI size, finds the pictures that
 * would then be too coarse, and produces the reduced atlas along with full-size copies of chosen
 * entries. A level is a number of halvings, so level 2 has a quarter of the width and height.
 * PictureAtlasReduction takes the atlas one row at a time through Row, then gives up the result
 * through TakeAtlas.
 */
#include "render/PictureDetail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Assets.h"
#include "platform/EngineComponents.h"
#include "platform/Picking.h"
#include "platform/Scene.h"

namespace ts {

namespace {

// The top-left corner alone identifies a picture in the atlas; sizes are not compared.
void AddOnce(std::vector<AtlasEntry>& list, const AtlasEntry& e) {
  for (const AtlasEntry& have : list)
    if (have.x == e.x && have.y == e.y) return;
  list.push_back(e);
}

// One output row of a halving: the box filter over two source rows.
void HalveRow(const uint8_t* r0, const uint8_t* r1, int width, uint8_t* out) {
  const int outWidth = std::max(1, width / 2);
  for (int x = 0; x < outWidth; ++x) {
    // Byte offsets of the two source pixels. The clamp matters for a row one pixel wide, where
    // both are the same pixel; with a width of 5 the output has 2 pixels and the fifth is dropped.
    int x0 = std::min(2 * x, width - 1) * 4, x1 = std::min(2 * x + 1, width - 1) * 4;
    // The + 2 rounds to nearest: 10, 10, 11 and 11 add up to 42, and 44 >> 2 gives 11.
    for (int c = 0; c < 4; ++c)
      out[x * 4 + c] = uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) >> 2);
  }
}

}  // namespace

// The smaller of the two ratios, so the reference layout fits the area both ways.
float UiScale(const Rect& uiArea) {
  return std::min(uiArea.width / kReferenceWidth, uiArea.height / kReferenceHeight);
}

int AtlasLevelForScale(float uiScale) {
  // Written as a negation so that NaN also ends up at level 0.
  if (!(uiScale > 0)) return 0;
  // 2 << level is the shrink of the next level, so a level is taken only if it still passes. At
  // scale 0.25 the products tried are 0.5, 1, 2 and so on, until one exceeds kDetailSlack or the
  // highest level is reached.
  int level = 0;
  while (level < kMaxAtlasLevel && uiScale * float(2 << level) <= kDetailSlack) ++level;
  return level;
}

// `width` and `height` are the drawn size in screen pixels. A picture 256 wide has 64 pixels left
// at level 2; drawn 100 wide, it compares 400 with 256 times the slack. One axis over the limit is
// enough.
bool NeedsFullDetail(const AtlasEntry& entry, int level, float width, float height) {
  if (level <= 0 || entry.width <= 0 || entry.height <= 0) return false;
  const float shrink = float(1 << level);
  return width * shrink > float(entry.width) * kDetailSlack ||
         height * shrink > float(entry.height) * kDetailSlack;
}

bool PictureEntry(const Picture& picture, const PictureIndex& index, AtlasEntry& out) {
  const Rect& r = picture.atlasRect;
  // The rectangle is in fractions of the atlas: x = 0.25 in an atlas 2048 wide is pixel 512.
  // Rounding keeps a fraction stored slightly low from landing one pixel short. Without a width
  // the picture is looked up by key, and `out` stays untouched if that fails.
  if (r.width > 0) {
    out = {int(std::lround(r.x * float(index.width))), int(std::lround(r.y * float(index.height))),
           int(std::lround(r.width * float(index.width))),
           int(std::lround(r.height * float(index.height)))};
    return true;
  }
  auto it = index.entries.find(PictureKey(picture.file, picture.name));
  if (it == index.entries.end()) return false;
  out = it->second;
  return true;
}

std::vector<AtlasEntry> UiPicturesNeedingDetail(const Scene& scene, const PictureIndex& index,
                                                int level, const Rect& uiArea, bool activeOnly) {
  std::vector<AtlasEntry> out;
  if (level <= 0) return out;
  // Element sizes are in reference units, scaled here per axis, unlike UiScale, which takes the
  // smaller ratio for both.
  const float sx = uiArea.width / kReferenceWidth, sy = uiArea.height / kReferenceHeight;
  for (const UIElement* ui : scene.ComponentsOf<UIElement>()) {
    if (!ui->image || !ui->picture) continue;
    if (activeOnly && !ui->gameObject()->activeInHierarchy()) continue;
    AtlasEntry e;
    if (PictureEntry(*ui->picture, index, e) &&
        NeedsFullDetail(e, level, ui->rect.width * sx, ui->rect.height * sy))
      AddOnce(out, e);
  }
  return out;
}

// Unlike UiPicturesNeedingDetail, this lists the pictures that are fine at `level` too, and does
// not stop early at level 0.
std::vector<PictureNeed> UiPictureNeeds(const Scene& scene, const PictureIndex& index, int level,
                                        const Rect& uiArea, bool activeOnly) {
  std::vector<PictureNeed> out;
  const float sx = uiArea.width / kReferenceWidth, sy = uiArea.height / kReferenceHeight;
  for (const UIElement* ui : scene.ComponentsOf<UIElement>()) {
    if (!ui->image || !ui->picture) continue;
    if (activeOnly && !ui->gameObject()->activeInHierarchy()) continue;
    AtlasEntry e;
    if (!PictureEntry(*ui->picture, index, e)) continue;
    const int need = NeedsFullDetail(e, level, ui->rect.width * sx, ui->rect.height * sy) ? 0 : level;
    auto have = std::find_if(out.begin(), out.end(), [&](const PictureNeed& n) {
      return n.entry.x == e.x && n.entry.y == e.y;
    });
    // A picture used by several elements appears once, with the most detailed level among them:
    // needs of 2 and 0 give 0.
    if (have == out.end())
      out.push_back({e, need});
    else
      have->level = std::min(have->level, need);
  }
  return out;
}

// `src` holds tightly packed RGBA rows and must not lie in `out`, which is resized before the
// source is read.
void HalveRgba(const uint8_t* src, int width, int height, std::vector<uint8_t>& out, int& outWidth,
               int& outHeight) {
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  out.resize(size_t(outWidth) * outHeight * 4);
  for (int y = 0; y < outHeight; ++y)
    HalveRow(src + size_t(std::min(2 * y, height - 1)) * width * 4,
             src + size_t(std::min(2 * y + 1, height - 1)) * width * 4, width,
             &out[size_t(y) * outWidth * 4]);
}

// `src` must have one channel, as columns are used directly as byte offsets. It must be a
// different image from `out`, which is replaced first.
void HalveGrey(const Image& src, Image& out) {
  out = Image(std::max(1, src.width / 2), std::max(1, src.height / 2), 1);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* r0 = src.At(0, std::min(2 * y, src.height - 1));
    const uint8_t* r1 = src.At(0, std::min(2 * y + 1, src.height - 1));
    uint8_t* o = out.At(0, y);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
      o[x] = uint8_t((r0[x0] + r0[x1] + r1[x0] + r1[x1] + 2) >> 2);
    }
  }
}

PictureAtlasReduction::PictureAtlasReduction(int width, int height, int level,
                                             std::vector<AtlasEntry> copies)
    : m_width(width), m_height(height), m_level(level), m_copies(std::move(copies)) {
  // m_copyImages runs parallel to m_copies: the same index is the same picture.
  for (const AtlasEntry& e : m_copies) m_copyImages.emplace_back(e.width, e.height, 4);
  if (m_level == 0) {
    m_half = Image(width, height, 4);
  } else if (m_level > 0) {
    // The first halving happens as rows arrive, so the full atlas is not held here: for 4096 x
    // 4096 RGBA that means 16 MiB instead of 64. A negative level keeps the copies only.
    m_half = Image(std::max(1, width / 2), std::max(1, height / 2), 4);
    m_even.resize(size_t(width) * 4);
  }
}

// Above level 0 an even row must come directly before its odd partner, because only one row is
// remembered.
void PictureAtlasReduction::Row(int y, const uint8_t* rgba) {
  if (y < 0 || y >= m_height) return;
  for (size_t i = 0; i < m_copies.size(); ++i) {
    const AtlasEntry& e = m_copies[i];
    if (y < e.y || y >= e.y + e.height) continue;
    // An entry that reaches past the atlas edge is cut to it; the pixels outside keep the zeros
    // the image was made with.
    const int x0 = std::clamp(e.x, 0, m_width), x1 = std::clamp(e.x + e.width, 0, m_width);
    if (x1 > x0)
      std::copy(rgba + size_t(x0) * 4, rgba + size_t(x1) * 4,
                m_copyImages[i].At(x0 - e.x, y - e.y));
  }
  if (m_level == 0) {
    std::copy(rgba, rgba + size_t(m_width) * 4, m_half.At(0, y));
  } else if (m_level > 0) {
    const int outY = y / 2;
    // With a height of 5 the reduced image has 2 rows, and row 4 would be a third.
    if (outY >= m_half.height) return;  // an odd last row, dropped as a mip chain does
    // A single row has no partner, so it is averaged with itself.
    if (m_height == 1) {
      HalveRow(rgba, rgba, m_width, m_half.At(0, 0));
    } else if (y % 2 == 0) {
      std::copy(rgba, rgba + size_t(m_width) * 4, m_even.begin());
    } else {
      HalveRow(m_even.data(), rgba, m_width, m_half.At(0, outY));
    }
  }
}

// Call once, after the last row: the image is moved out. The copies are not affected.
Image PictureAtlasReduction::TakeAtlas() {
  Image out = std::move(m_half);
  // Starts at 1 because Row has already done the first halving. Level 3 takes a width of 4096,
  // already 2048 here, to 1024 and then 512; levels 0 and 1 skip the loop.
  for (int level = 1; level < m_level; ++level) {
    Image next;
    next.channels = 4;
    HalveRgba(out.pixels.data(), out.width, out.height, next.pixels, next.width, next.height);
    out = std::move(next);
  }
  m_even = {};
  return out;
}

}  // namespace ts
