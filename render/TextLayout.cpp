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

// Characters that must not start a line.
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

struct Word {
  size_t begin, end;  // into the code points
  float width;
};

struct Line {
  size_t begin = 0, end = 0;
  float width = 0;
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
    if (c == '\n') return 0.0f;
    const Glyph* g = font.Find(c);
    return g ? g->advance * scale : (IsWide(c) ? size : spaceAdvance);
  };

  // Split into lines: first at hard breaks, then greedily at word boundaries.
  std::vector<Line> lines;
  const float maxWidth = box.width;
  size_t i = 0;
  while (i <= codes.size()) {
    size_t hardEnd = std::find(codes.begin() + i, codes.end(), uint32_t('\n')) - codes.begin();
    // Words of this paragraph; spaces separate them and are kept inside the line.
    std::vector<Word> words;
    size_t j = i;
    while (j < hardEnd) {
      size_t start = j;
      if (codes[j] == ' ') {
        while (j < hardEnd && codes[j] == ' ') ++j;
      } else if (IsWide(codes[j]) || IsOpening(codes[j])) {
        while (j < hardEnd && IsOpening(codes[j])) ++j;
        if (j < hardEnd) ++j;
        while (j < hardEnd && IsClosing(codes[j])) ++j;
      } else {
        while (j < hardEnd && codes[j] != ' ' && !IsWide(codes[j]) && !IsOpening(codes[j])) ++j;
        while (j < hardEnd && IsClosing(codes[j])) ++j;
      }
      float w = 0;
      for (size_t k = start; k < j; ++k) w += advance(codes[k]);
      words.push_back({start, j, w});
    }
    Line line{i, i, 0};
    auto flush = [&] {
      // Trailing spaces take no room at a break.
      while (line.end > line.begin && codes[line.end - 1] == ' ') {
        line.end--;
        line.width -= advance(' ');
      }
      lines.push_back(line);
    };
    for (const Word& w : words) {
      bool isSpace = codes[w.begin] == ' ';
      if (line.end > line.begin && !isSpace && line.width + w.width > maxWidth) {
        flush();
        line = {w.begin, w.begin, 0};
      }
      if (isSpace && line.end == line.begin) {
        line.begin = line.end = w.end;  // no leading spaces after a soft break
        continue;
      }
      if (!isSpace && w.width > maxWidth) {
        // A word wider than the box breaks between characters.
        for (size_t k = w.begin; k < w.end; ++k) {
          float a = advance(codes[k]);
          if (line.end > line.begin && line.width + a > maxWidth) {
            flush();
            line = {k, k, 0};
          }
          line.end = k + 1;
          line.width += a;
        }
        continue;
      }
      line.end = w.end;
      line.width += w.width;
    }
    flush();
    i = hardEnd + 1;
  }

  const float lineHeight = size * kLineSpacing;
  const float glyphHeight = (font.ascent + font.descent) * scale;
  float top = box.y + (box.height - lineHeight * float(lines.size())) * 0.5f;
  for (const Line& line : lines) {
    float x = box.x;
    if (align == TextAlign::Center) x += (box.width - line.width) * 0.5f;
    if (align == TextAlign::Right) x += box.width - line.width;
    float baseline = top + (lineHeight - glyphHeight) * 0.5f + font.ascent * scale;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Glyph* g = font.Find(codes[k]);
      if (g && g->rect.width > 0) {
        out.push_back({{x + g->left * scale, baseline - g->top * scale, g->rect.width * scale,
                        g->rect.height * scale},
                       g});
      }
      x += advance(codes[k]);
    }
    top += lineHeight;
  }
}

}  // namespace ts
