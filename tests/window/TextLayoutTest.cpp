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
  for (char32_t c :
       std::u32string(U"あいうえおかきくけこ。「」大きな扉は開かない魔法を使こし、館の奥へ"
                      U"ちょっとコーヒ"))
    add(c, 10);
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
    if (c < 0x80) {
      s += char(c);
    } else if (c < 0x800) {
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
    } else {
      s += char(0xE0 | (c >> 12));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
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

// Lines break only at the marks the build writes (U+200B, "|" here) and after spaces; a
// run too wide for the box breaks inside, Japanese never before closing punctuation or
// small kana nor after an opening bracket, a word with a hyphen.
TEST(TextLayout, BreaksAtMarksAndSpacesOnly) {
  struct Case {
    const char* text;
    float width;  // of the box; a Japanese character is 10, a Latin one 5
    std::vector<std::string> lines;
  } cases[] = {
      // The two breaks once reported: 開かな/い。 and 使いこな/し、.
      {"大きな|扉は|開かない。", 60, {"大きな扉は", "開かない。"}},
      {"魔法を|使い|こなし、|館の|奥へ", 70, {"魔法を使い", "こなし、館の", "奥へ"}},
      {"ちょっと|コーヒー", 40, {"ちょっと", "コーヒー"}},
      // Unmarked and too wide: the full stop, the small kana, the bracket keep their
      // neighbour.
      {"あいうえ。かき", 40, {"あいう", "え。かき"}},
      {"あいうえっか", 40, {"あいう", "えっか"}},
      {"あいう「かき」", 40, {"あいう", "「かき」"}},
      {"an incomprehensibilities door", 55, {"an", "incomprehe-", "nsibilities", "door"}},
      {"a well-|known door", 40, {"awell-", "known", "door"}},
  };
  FontIndex font = MonoFont();
  for (const Case& c : cases) {
    std::string text = c.text;
    for (size_t at; (at = text.find('|')) != std::string::npos;) text.replace(at, 1, "\u200B");
    std::vector<GlyphQuad> q;
    LayoutText(font, text, 10, {0, 0, c.width, 200}, TextAlign::Left, q);
    EXPECT_EQ(Text(q), c.lines) << c.text;
    for (const GlyphQuad& g : q) EXPECT_LE(g.dest.x + g.dest.width, c.width) << c.text;
  }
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
  EXPECT_EQ(Text(q), (std::vector<std::string>{"abc-", "def-", "ghij"}));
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
