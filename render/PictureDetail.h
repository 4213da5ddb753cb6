#pragma once

// How much of the picture atlas a screen needs. The atlas is baked for the 1080 x 1920
// reference layout; a smaller screen draws every picture smaller, so the finest levels of
// its mip chain are only ever filtered away. The renderer keeps the pictures halved as
// often as the UI's scale allows, except the few drawn larger than that and the 3D textures
// a view brings close (their size on screen has no bound), which it keeps at full detail.
// On the desktop, in a window that halves them, each picture then has a texture
// of its own, made as it first shows; those a room's views drew are let go as the eye
// leaves the room. The web page uploads the atlas whole.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "render/AtlasIndex.h"
#include "render/Image.h"

namespace ts {

struct Picture;
class Scene;

// Magnification accepted before a picture needs more detail than it has (a 192-pixel
// picture may be drawn 200 pixels tall).
inline constexpr float kDetailSlack = 1.05f;
// The atlas is never halved more often than this, however small the window.
inline constexpr int kMaxAtlasLevel = 2;

// The scale of a UI area (screen pixels) to the reference layout; the smaller side's when
// the area is not yet letterboxed.
float UiScale(const Rect& uiArea);
// The number of halvings a UI drawn `uiScale` times its reference size can take.
int AtlasLevelForScale(float uiScale);
// Whether a picture at `entry` (atlas pixels, full detail) drawn `width` x `height` screen
// pixels from an atlas halved `level` times would be magnified past the slack.
bool NeedsFullDetail(const AtlasEntry& entry, int level, float width, float height);

// Where a scene picture lies in the atlas: from the rectangle the renderer gave it, else
// by its key. False when the atlas has no such picture.
bool PictureEntry(const Picture& picture, const PictureIndex& index, AtlasEntry& out);

// The pictures of the scene's UI that need full detail on a screen whose UI area is
// `uiArea` (screen pixels) with the atlas halved `level` times; with `activeOnly` only
// those now shown. Each picture once.
std::vector<AtlasEntry> UiPicturesNeedingDetail(const Scene& scene, const PictureIndex& index,
                                                int level, const Rect& uiArea, bool activeOnly);

// A picture the UI shows and the halvings it can take: `level`, or 0 when drawn larger
// than that allows.
struct PictureNeed {
  AtlasEntry entry;
  int level;
};
// Every picture of the scene's UI (with `activeOnly` only those now shown), each once at
// the finest level any of its elements needs.
std::vector<PictureNeed> UiPictureNeeds(const Scene& scene, const PictureIndex& index, int level,
                                        const Rect& uiArea, bool activeOnly);

// Halves an RGBA image with a box filter (an odd last row or column is dropped, as in a
// mip chain; a one-pixel side stays one pixel).
void HalveRgba(const uint8_t* src, int width, int height, std::vector<uint8_t>& out, int& outWidth,
               int& outHeight);

// Halves a one-channel image the same way.
void HalveGrey(const Image& src, Image& out);

// Builds, from the rows of the picture atlas as they are decoded (top first, RGBA), the
// atlas halved `level` times and full-detail copies of some of its rectangles, without
// ever holding the whole atlas. Level -1 makes no atlas, only the copies.
class PictureAtlasReduction {
 public:
  PictureAtlasReduction(int width, int height, int level, std::vector<AtlasEntry> copies);
  void Row(int y, const uint8_t* rgba);
  // After the last row.
  Image TakeAtlas();
  std::vector<Image> TakeCopies() { return std::move(m_copyImages); }

 private:
  int m_width, m_height, m_level;
  std::vector<AtlasEntry> m_copies;
  std::vector<Image> m_copyImages;
  Image m_half;                 // the first halving, filled two rows at a time
  std::vector<uint8_t> m_even;  // the even row waiting for its partner
};

}  // namespace ts
