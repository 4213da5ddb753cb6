/*
 * Checks how the picture atlas is reduced for small windows and which pictures must then still be
 * had in full detail. A level counts halvings: level 1 is half size and level 2 a quarter. The
 * pure functions are tested with tables of sizes; the row-by-row reduction is compared with plain
 * repeated halving of the same noise image. The scene fixture then lays out UI images and asks
 * which atlas entries they need, at which level, for a given window size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "render/PictureDetail.h"

namespace ts {
namespace {

// A level is allowed while it magnifies pictures only slightly. At scale 0.52 the half-size atlas
// is stretched by 0.52 / 0.5 = 1.04, which passes, while 0.55 gives 1.1 and stays at level 0. In
// the same way 0.26 / 0.25 = 1.04 allows level 2, where 0.3 would give 1.2. Zero, negative and NaN
// scales fall back to full size.
TEST(PictureDetail, AtlasHalvesWhileTheUiIsDrawnAtMostHalfSize) {
  const struct {
    float scale;
    int level;
  } cases[] = {
      {1.0f, 0},  {0.9f, 0},  {0.55f, 0},  // halved, every picture would be magnified 10 %
      {0.52f, 1}, {0.5f, 1},  {0.3f, 1},          {0.26f, 2}, {0.1f, 2},  // never more than the cap
      {0.0f, 0},  {-1.0f, 0}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AtlasLevelForScale(c.scale), c.level) << c.scale;
}

// The 192-pixel icon has 96 pixels at level 1 and 48 at level 2. Drawn at 100 it is stretched by
// about 1.04 and passes; 102 gives about 1.06 and needs the full picture. One side over the limit
// is enough.
TEST(PictureDetail, FullDetailOnlyForPicturesMagnifiedPastTheSlack) {
  const AtlasEntry icon{0, 0, 192, 192};
  const struct {
    int level;
    float width, height;
    bool needs;
  } cases[] = {
      {0, 800, 800, false},                        // nothing finer to be had
      {1, 96, 96, false},   {1, 100, 100, false},  // within the slack
      {1, 102, 90, true},   {1, 65, 102, true},    // either side too large
      {1, 200, 200, true},  {2, 50, 50, false},   {2, 52, 40, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NeedsFullDetail(icon, c.level, c.width, c.height), c.needs)
        << c.level << " " << c.width << "x" << c.height;
}

TEST(PictureDetail, HalvingAveragesBoxesAndDropsAnOddLastRowAndColumn) {
  // 3 x 2, one channel varying: red 0..250.
  std::vector<uint8_t> src;
  // Row by row: 0, 10, 250 above 20, 31, 250. The 250s stand in the odd last column, so they would
  // raise the result visibly if they were averaged in.
  for (int v : {0, 10, 250, 20, 31, 250}) src.insert(src.end(), {uint8_t(v), 0, 0, 255});
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  HalveRgba(src.data(), 3, 2, out, w, h);
  ASSERT_EQ(w, 1);
  ASSERT_EQ(h, 1);
  // The added 2 rounds to nearest: (61 + 2) / 4 = 15 in whole numbers.
  EXPECT_EQ(out[0], (0 + 10 + 20 + 31 + 2) / 4);
  EXPECT_EQ(out[3], 255);
}

TEST(PictureDetail, GreyHalvingMatchesTheRgbaHalvingOfItsChannel) {
  // Odd and one-pixel sides too: the grey glyph atlas is halved as a picture level is.
  const struct { int width, height; } sizes[] = {{4, 2}, {5, 3}, {1, 3}, {3, 1}, {1, 1}};
  for (const auto& size : sizes) {
    Image grey(size.width, size.height, 1);
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < grey.pixels.size(); ++i) {
      // Wraps past 255 from the eighth pixel on, which keeps neighbouring values unlike each other
      // in the larger images.
      grey.pixels[i] = uint8_t(i * 37 + 11);
      rgba.insert(rgba.end(), {grey.pixels[i], 0, 0, 255});
    }
    Image half;
    HalveGrey(grey, half);
    std::vector<uint8_t> expected;
    int w = 0, h = 0;
    HalveRgba(rgba.data(), size.width, size.height, expected, w, h);
    ASSERT_EQ(half.width, w) << size.width << "x" << size.height;
    ASSERT_EQ(half.height, h) << size.width << "x" << size.height;
    ASSERT_EQ(half.channels, 1);
    for (size_t i = 0; i < half.pixels.size(); ++i)
      EXPECT_EQ(half.pixels[i], expected[i * 4]) << size.width << "x" << size.height << " at " << i;
  }
}

// The fixed seed gives the same picture on every run, so a failure can be repeated. The top byte
// is taken because the low bits of such a generator repeat after short periods.
Image Noise(int width, int height) {
  Image im(width, height, 4);
  uint32_t s = 12345;
  for (uint8_t& p : im.pixels) {
    s = s * 1664525u + 1013904223u;
    p = uint8_t(s >> 24);
  }
  return im;
}

// The plain reference for the reduction: each pass halves the whole previous image, rounding each
// time. Zero times returns the image unchanged.
Image HalvedTimes(Image im, int times) {
  for (int i = 0; i < times; ++i) {
    Image next;
    // HalveRgba fills in the pixels and the size only, so the channel count is set here.
    next.channels = 4;
    HalveRgba(im.pixels.data(), im.width, im.height, next.pixels, next.width, next.height);
    im = std::move(next);
  }
  return im;
}

TEST(PictureDetail, RowByRowReductionMatchesTheMipChainAndCopiesRects) {
  const struct { int width, height; } sizes[] = {{8, 8}, {7, 5}, {1, 3}, {4, 1}, {1, 1}, {33, 18}};
  // Level -1 asks for the copied rects alone, with no atlas to be kept.
  for (const auto& size : sizes)
    for (int level = -1; level <= 2; ++level) {
      const Image full = Noise(size.width, size.height);
      // The first and the last pixel catch mistakes at the borders, and in the 1 x 1 image both
      // rects are the same pixel, so duplicates must each get a copy. The 3 x 2 rect starts at (1,
      // 1) and is added only where it fits.
      std::vector<AtlasEntry> rects{{0, 0, 1, 1}, {size.width - 1, size.height - 1, 1, 1}};
      if (size.width > 3 && size.height > 2) rects.push_back({1, 1, 3, 2});
      PictureAtlasReduction reduction(full.width, full.height, level, rects);
      // Rows go in once each from the top down, and the results are taken only after the last one.
      for (int y = 0; y < full.height; ++y) reduction.Row(y, full.At(0, y));
      const Image atlas = reduction.TakeAtlas();
      const std::vector<Image> copies = reduction.TakeCopies();
      const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) +
                               " level " + std::to_string(level);
      if (level < 0) {
        EXPECT_TRUE(atlas.pixels.empty()) << what;
      } else {
        const Image expected = HalvedTimes(full, level);
        EXPECT_EQ(atlas.width, expected.width) << what;
        EXPECT_EQ(atlas.height, expected.height) << what;
        EXPECT_EQ(atlas.pixels, expected.pixels) << what;
      }
      // Copies come back in the order of the rects and at full detail, whatever the level of the
      // atlas.
      ASSERT_EQ(copies.size(), rects.size()) << what;
      for (size_t i = 0; i < rects.size(); ++i) {
        const AtlasEntry& r = rects[i];
        ASSERT_EQ(copies[i].width, r.width);
        for (int y = 0; y < r.height; ++y)
          for (int x = 0; x < r.width; ++x)
            for (int c = 0; c < 4; ++c)
              ASSERT_EQ(copies[i].At(x, y)[c], full.At(r.x + x, r.y + y)[c])
                  << what << " rect " << i;
      }
    }
}

class PictureDetailScene : public ::testing::Test {
 protected:
  PictureDetailScene() : scene("Detail", services) {
    index.width = 1024;
    index.height = 512;
    // Every entry has its own x (4, 200 and 400), so the tests below tell pictures apart by x
    // alone.
    index.entries["emblem"] = {4, 4, 192, 192};
    index.entries["icon"] = {200, 4, 192, 192};
    index.entries["paint"] = {400, 4, 360, 210};
    emblem = scene.AddPicture({"emblem", "pictures/emblem.svg", {}});
    icon = scene.AddPicture({"icon", "pictures/icon.svg", {}});
    paint = scene.AddPicture({"paint", "pictures/paint.svg", {}});
  }
  UIElement* AddImage(const char* name, Picture* picture, Rect rect) {
    auto* ui = scene.Add<UIElement>(scene.CreateObject(name));
    ui->image = true;
    ui->picture = picture;
    ui->rect = rect;
    return ui;
  }

  // Declared before scene because members are built in this order and the scene's constructor is
  // given services.
  Services services;
  Scene scene;
  PictureIndex index;
  Picture *emblem, *icon, *paint;
};

TEST_F(PictureDetailScene, UiNeedsDetailForPicturesLaidOutLargerThanTheHalvedAtlas) {
  AddImage("Title", emblem, {340, 300, 400, 400});
  AddImage("Slot", icon, {0, 0, 150, 150});
  UIElement* hidden = AddImage("Big", icon, {0, 0, 600, 600});
  hidden->gameObject()->SetActive(false);
  const Rect half{0, 0, 540, 960};

  // At half size the emblem is drawn at 200 pixels and the large icon at 300, both more than the
  // 96 left at level 1; the small icon at 75 is not. The last argument, when true, leaves out
  // inactive objects.
  std::vector<AtlasEntry> all = UiPicturesNeedingDetail(scene, index, 1, half, false);
  ASSERT_EQ(all.size(), 2u);  // the emblem, and the icon where it is drawn large
  EXPECT_EQ(all[0].x, 4);
  EXPECT_EQ(all[1].x, 200);
  std::vector<AtlasEntry> shown = UiPicturesNeedingDetail(scene, index, 1, half, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 4);
  EXPECT_TRUE(UiPicturesNeedingDetail(scene, index, 0, half, false).empty());
  // At a quarter of the size the emblem is drawn at 100 pixels against 96, which is within the
  // slack.
  EXPECT_TRUE(UiPicturesNeedingDetail(scene, index, 1, {0, 0, 270, 480}, true).empty());
}

TEST_F(PictureDetailScene, UiNeedsEachShownPictureOnceAtTheFinestLevelItIsDrawnAt) {
  AddImage("Slot", icon, {0, 0, 150, 150});
  AddImage("Check", icon, {0, 0, 400, 400});  // the same picture, drawn large
  AddImage("Frame", paint, {0, 0, 360, 210});
  AddImage("Hidden", emblem, {0, 0, 100, 100})->gameObject()->SetActive(false);
  const Rect half{0, 0, 540, 960};

  // The icon is used twice but listed once, with the level its larger use needs. The paint is
  // drawn at 180 x 105, exactly its size at level 1, so the halved atlas serves it.
  std::vector<PictureNeed> shown = UiPictureNeeds(scene, index, 1, half, true);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].entry.x, 200);
  EXPECT_EQ(shown[0].level, 0);  // full detail, for the large one
  EXPECT_EQ(shown[1].entry.x, 400);
  EXPECT_EQ(shown[1].level, 1);
  EXPECT_EQ(UiPictureNeeds(scene, index, 1, half, false).size(), 3u);
  // A window that halves nothing needs every picture as it is.
  for (const PictureNeed& n : UiPictureNeeds(scene, index, 0, {0, 0, 1080, 1920}, false))
    EXPECT_EQ(n.level, 0);
}

TEST_F(PictureDetailScene, EntriesComeFromTheRendererRectElseTheKey) {
  // The rect is in fractions of the atlas, so 360 / 1024 of the index's width of 1024 gives back
  // 360 pixels. The icon below has no such rect set and is found by its key.
  paint->atlasRect = {400.0f / 1024, 4.0f / 512, 360.0f / 1024, 210.0f / 512};
  Picture* missing = scene.AddPicture({"gone", "pictures/gone.svg", {}});
  AtlasEntry e;
  ASSERT_TRUE(PictureEntry(*paint, index, e));
  EXPECT_EQ(e.x, 400);
  EXPECT_EQ(e.width, 360);
  EXPECT_EQ(e.height, 210);
  ASSERT_TRUE(PictureEntry(*icon, index, e));
  EXPECT_EQ(e.x, 200);
  EXPECT_FALSE(PictureEntry(*missing, index, e));
}

}  // namespace
}  // namespace ts
