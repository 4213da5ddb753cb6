#include "render/TextLayout.h"

#include <algorithm>

namespace ts {

TextAlign TextAlignFromName(const std::string& name) {
  if (name == "left") return TextAlign::Left;
  if (name == "right") return TextAlign::Right;
  return TextAlign::Center;
}

namespace {

bool IsWide(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

bool IsLetter(uint32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Characters that must not start a line, for the one break the tables do not mark: inside a
// run too wide for the box.
bool IsClosing(uint32_t c) {
  static constexpr char32_t kClosing[] =
      U"、。，．・：；？！ー）」』】〉》〕’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…,.!?;:)]}";
  for (char32_t k : kClosing)
    if (k && c == k) return true;
  return false;
}

// Characters that must not end a line.
bool IsOpening(uint32_t c) {
  static constexpr char32_t kOpening[] = U"（「『【〈《〔‘“([{";
  for (char32_t k : kOpening)
    if (k && c == k) return true;
  return false;
}

struct Line {
  size_t begin = 0, end = 0;  // into the code points
  float width = 0;
  bool hyphen = false;  // a word goes on on the next line
};

}  // namespace

void LayoutText(const FontIndex& font, std::string_view text, float size, const Rect& box,
                TextAlign align, std::vector<GlyphQuad>& out) {
  if (text.empty() || size <= 0) return;
  std::vector<uint32_t> codes = DecodeUtf8(text);
  const float scale = size / float(font.bakeSize);
  const Glyph* space = font.Find(' ');
  const float spaceAdvance = space ? space->advance * scale : size * 0.3f;
  auto advance = [&](uint32_t c) {
    if (c == '\n' || c == kBreakMark) return 0.0f;
    const Glyph* g = font.Find(c);
    return g ? g->advance * scale : (IsWide(c) ? size : spaceAdvance);
  };
  const Glyph* hyphenGlyph = font.Find('-');
  const float hyphenAdvance = advance('-');

  std::vector<Line> lines;
  const float maxWidth = box.width;
  Line line;
  auto flush = [&] {
    // Trailing spaces take no room at a break.
    while (line.end > line.begin &&
           (codes[line.end - 1] == ' ' || codes[line.end - 1] == kBreakMark))
      line.width -= advance(codes[--line.end]);
    if (line.hyphen) line.width += hyphenAdvance;
    lines.push_back(line);
    line = {line.end, line.end, 0, false};
  };
  // A run too wide for any line breaks where it overflows: a word with a hyphen, Japanese
  // never before closing punctuation nor after an opening bracket.
  auto breakInside = [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      if (line.end > line.begin && line.width + advance(codes[k]) > maxWidth) {
        size_t at = k;
        if (IsClosing(codes[at]) && at - 1 > line.begin) --at;
        if (IsOpening(codes[at - 1]) && at - 1 > line.begin) --at;
        const bool hyphen = IsLetter(codes[at - 1]) && IsLetter(codes[at]);
        float width = 0;
        for (size_t m = line.begin; m < at; ++m) width += advance(codes[m]);
        while (hyphen && width + hyphenAdvance > maxWidth && at - 1 > line.begin)
          width -= advance(codes[--at]);
        line.end = at;
        line.width = width;
        line.hyphen = hyphen;
        flush();
        k = at;
      }
      line.end = k + 1;
      line.width += advance(codes[k]);
    }
  };

  size_t i = 0;
  while (i <= codes.size()) {
    const size_t hardEnd =
        std::find(codes.begin() + i, codes.end(), uint32_t('\n')) - codes.begin();
    line = {i, i, 0, false};
    // Runs between break opportunities: after spaces, and at the marks the build put in.
    size_t j = i;
    while (j < hardEnd && codes[j] == ' ') ++j;  // no leading spaces
    line.begin = line.end = j;
    while (j < hardEnd) {
      size_t start = j;
      float width = 0;
      while (j < hardEnd && codes[j] != ' ' && codes[j] != kBreakMark) width += advance(codes[j++]);
      size_t wordEnd = j;
      while (j < hardEnd && (codes[j] == ' ' || codes[j] == kBreakMark)) ++j;
      float spaces = 0;
      for (size_t k = wordEnd; k < j; ++k) spaces += advance(codes[k]);
      if (line.end > line.begin && line.width + width > maxWidth) {
        // Spaces already on the line go with the break.
        flush();
        line.begin = line.end = start;
      }
      if (line.width + width > maxWidth) {
        breakInside(start, wordEnd);
      } else {
        line.end = wordEnd;
        line.width += width;
      }
      line.end = j;
      line.width += spaces;
    }
    flush();
    i = hardEnd + 1;
  }

  const float lineHeight = size * kLineSpacing;
  const float glyphHeight = (font.ascent + font.descent) * scale;
  float top = box.y + (box.height - lineHeight * float(lines.size())) * 0.5f;
  for (const Line& l : lines) {
    float x = box.x;
    if (align == TextAlign::Center) x += (box.width - l.width) * 0.5f;
    if (align == TextAlign::Right) x += box.width - l.width;
    float baseline = top + (lineHeight - glyphHeight) * 0.5f + font.ascent * scale;
    auto put = [&](uint32_t c, const Glyph* g) {
      if (g && g->rect.width > 0) {
        out.push_back({{x + g->left * scale, baseline - g->top * scale, g->rect.width * scale,
                        g->rect.height * scale},
                       g});
      }
      x += advance(c);
    };
    for (size_t k = l.begin; k < l.end; ++k) put(codes[k], font.Find(codes[k]));
    if (l.hyphen) put('-', hyphenGlyph);
    top += lineHeight;
  }
}

}  // namespace ts
