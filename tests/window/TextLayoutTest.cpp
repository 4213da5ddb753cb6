#include <gtest/gtest.h>

#include <map>

#include "render/TextLayout.h"

namespace ts {
namespace {

// A font whose every glyph is one box: Latin half an em wide, Japanese a full em.
FontIndex MonoFont() {
  FontIndex f;
  f.bakeSize = 10;
  f.ascent = 8;
  f.descent = 2;
  f.width = f.height = 64;
  auto add = [&](uint32_t c, float advance) {
    Glyph g;
    g.code = c;
    g.rect = {0, 0, c == ' ' ? 0 : 4, c == ' ' ? 0 : 8};
    g.top = 8;
    g.advance = advance;
    f.glyphs[c] = g;
  };
  for (uint32_t c = 32; c < 127; ++c) add(c, 5);
  for (char32_t c : std::u32string(U"あいうえおかきくけこ。「」")) add(c, 10);
  return f;
}

// Left edges of the glyph quads grouped by line (by their top edge).
std::map<float, std::vector<float>> Lines(const std::vector<GlyphQuad>& quads) {
  std::map<float, std::vector<float>> lines;
  for (const GlyphQuad& q : quads) lines[q.dest.y].push_back(q.dest.x);
  return lines;
}

std::vector<std::string> Text(const std::vector<GlyphQuad>& quads) {
  std::map<float, std::string> lines;
  for (const GlyphQuad& q : quads) {
    char32_t c = q.glyph->code;
    std::string& s = lines[q.dest.y];
    if (c < 128) {
      s += char(c);
    } else {
      s += "#";
    }
  }
  std::vector<std::string> out;
  for (auto& [y, s] : lines) out.push_back(s);
  return out;
}

TEST(TextLayout, WrapsLatinTextBetweenWords) {
  FontIndex font = MonoFont();
  std::vector<GlyphQuad> q;
  // Ten-pixel em: each letter 5 px; the box holds 11 letters a line.
  LayoutText(font, "open the blue box now", 10, {0, 0, 55, 200}, TextAlign::Left, q);
  EXPECT_EQ(Text(q), (std::vector<std::string>{"openthe", "bluebox", "now"}));
  for (const GlyphQuad& g : q) EXPECT_LE(g.dest.x + g.dest.width, 55.0f);
}

TEST(TextLayout, BreaksJapaneseAnywhereButBeforeClosingMarks) {
  FontIndex font = MonoFont();
  std::vector<GlyphQuad> q;
  // Four wide characters a line; the full stop may not start the second line.
  LayoutText(font, "あいうえ。かき", 10, {0, 0, 40, 200}, TextAlign::Left, q);
  EXPECT_EQ(Text(q), (std::vector<std::string>{"###", "####"}));
  q.clear();
  // Nor may an opening bracket end a line.
  LayoutText(font, "あいう「かき」", 10, {0, 0, 40, 200}, TextAlign::Left, q);
  EXPECT_EQ(Text(q), (std::vector<std::string>{"###", "####"}));
}

TEST(TextLayout, HardBreaksAndOverlongWords) {
  FontIndex font = MonoFont();
  std::vector<GlyphQuad> q;
  LayoutText(font, "ab\n\ncd", 10, {0, 0, 100, 200}, TextAlign::Left, q);
  auto lines = Lines(q);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(std::next(lines.begin())->first - lines.begin()->first, 2 * 10 * kLineSpacing)
      << "the empty line keeps its height";
  q.clear();
  LayoutText(font, "abcdefghij", 10, {0, 0, 20, 200}, TextAlign::Left, q);
  EXPECT_EQ(Text(q), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST(TextLayout, AlignsEachLineAndCentresTheBlock) {
  FontIndex font = MonoFont();
  const Rect box{100, 50, 60, 100};
  struct Case {
    TextAlign align;
    float firstX;
  } cases[] = {{TextAlign::Left, 100}, {TextAlign::Center, 120}, {TextAlign::Right, 140}};
  for (const Case& c : cases) {
    std::vector<GlyphQuad> q;
    LayoutText(font, "abcd", 10, box, c.align, q);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[0].dest.x, c.firstX);
    // One line of 13 px in a 100 px box: its glyphs' 8 px (ascent) sit around the middle.
    float middle = q[0].dest.y + 4;
    EXPECT_NEAR(middle, box.y + box.height / 2 - 1, 1.5f);
  }
}

TEST(TextLayout, MissingCharacterKeepsItsRoomButDrawsNothing) {
  FontIndex font = MonoFont();
  std::vector<GlyphQuad> q;
  LayoutText(font,
             "a\xe2\x98\x83"
             "b",
             10, {0, 0, 100, 20}, TextAlign::Left, q);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FLOAT_EQ(q[1].dest.x - q[0].dest.x, 10);
}

}  // namespace
}  // namespace ts
