/*
 * Checks the text indexes of the picture and font atlases, the keys pictures are filed under and
 * the UTF-8 decoder. Indexes must come back unchanged from their text form, and damaged ones must
 * be refused with the place of the fault.
 */
#include <gtest/gtest.h>

#include "render/AtlasIndex.h"

namespace ts {
namespace {

TEST(AtlasIndex, IndexesSurviveTheirFileFormat) {
  PictureIndex p;
  p.width = 256;
  p.height = 128;
  p.entries["wand"] = {4, 4, 64, 64};
  p.entries["icons/key"] = {72, 4, 32, 100};
  PictureIndex back;
  std::string error;
  ASSERT_TRUE(ParsePictureIndex(FormatPictureIndex(p), "pictures.csv", back, error)) << error;
  EXPECT_EQ(back.width, 256);
  EXPECT_EQ(back.entries.at("icons/key").height, 100);

  FontIndex f;
  f.width = f.height = 64;
  f.ascent = 43;
  f.descent = 6;
  f.glyphs[0x3042] = {0x3042, {2, 2, 54, 56}, -3, 46, 48};
  FontIndex fback;
  ASSERT_TRUE(ParseFontIndex(FormatFontIndex(f), "glyphs.csv", fback, error)) << error;
  // Find returns a pointer, so the test stops here on null before the lines below follow it.
  ASSERT_NE(fback.Find(0x3042), nullptr);
  EXPECT_FLOAT_EQ(fback.Find(0x3042)->left, -3);
  EXPECT_FLOAT_EQ(fback.ascent, 43);
}

TEST(AtlasIndex, DamagedIndexNamesFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"", "pictures.csv: empty"},
      {"atlas,64\n", "pictures.csv:1:"},
      {"atlas,64,64\nwand,0,0,32,32\nkey,40,40,32,32\n", "pictures.csv:3:"},  // outside
      {"atlas,64,64\nwand,0,x,32,32\n", "pictures.csv:2:"},
  };
  for (const Case& c : cases) {
    PictureIndex p;
    std::string error;
    EXPECT_FALSE(ParsePictureIndex(c.text, "pictures.csv", p, error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  FontIndex f;
  std::string error;
  EXPECT_FALSE(ParseFontIndex("font,48,8,43,6,64,64\n65,0,0,10,10,0,0\n", "glyphs.csv", f, error));
  EXPECT_NE(error.find("glyphs.csv:2:"), std::string::npos) << error;
}

// Folders below pictures/ stay in the key and whatever precedes it is dropped; an empty path falls
// back to the second argument.
TEST(AtlasIndex, PictureKeyIsThePathUnderPicturesWithoutExtension) {
  EXPECT_EQ(PictureKey("pictures/wand.svg", "wand"), "wand");
  EXPECT_EQ(PictureKey("pictures/icons/key.svg", "key"), "icons/key");
  EXPECT_EQ(PictureKey("../content/pictures/map.svg", "map"), "map");
  EXPECT_EQ(PictureKey("", "none"), "none");
}

TEST(AtlasIndex, Utf8DecodesAndReplacesBrokenSequences) {
  EXPECT_EQ(DecodeUtf8("a\xe3\x81\x82"), (std::vector<uint32_t>{'a', 0x3042}));
  EXPECT_EQ(DecodeUtf8("\xe3\x81"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(DecodeUtf8("\xff"
                       "b"),
            (std::vector<uint32_t>{0xFFFD, 'b'}));
}

}  // namespace
}  // namespace ts
