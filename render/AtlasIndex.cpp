/*
 * Writes and reads the CSV indexes of the picture and font atlases, and holds two text helpers:
 * one makes picture keys from file paths, the other decodes UTF-8. Each index is a header line
 * followed by one line per entry. The parsers share one row walker, check every row against the
 * size in the header, and report the file and line of the first bad row.
 */
#include "render/AtlasIndex.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/NumberText.h"

namespace ts {

namespace {

// Always gives at least one field and keeps empty ones: "a,,b" gives three. The fields are views
// into the line, so they must not outlive its text.
std::vector<std::string_view> SplitCsv(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t comma = line.find(',', start);
    out.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

bool ToInt(std::string_view s, int& v) { return ParseInt(s, v); }

// Not from_chars, which the web build's C++ library lacks for floating point, nor strtof,
// which would bring the C library's long-double number reader into it.
bool ToFloat(std::string_view s, float& v) {
  double d = 0;
  // The range is checked before the cast, because converting a double beyond float's range is
  // undefined: 1e39 is refused.
  if (!ParseNumber(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  v = static_cast<float>(d);
  return true;
}

// Calls `row` with each non-empty line's fields and its 1-based line number.
template <class F>
bool ForEachRow(std::string_view text, F&& row) {
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are counted though skipped, so the number in an error matches what an editor
    // shows.
    ++number;
    if (!line.empty() && !row(SplitCsv(line), number)) return false;
    start = end + 1;
  }
  return true;
}

std::string Where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

}  // namespace

// The field order must match ParsePictureIndex. Keys are written without quoting, so they must
// hold no comma or line break.
std::string FormatPictureIndex(const PictureIndex& index) {
  std::ostringstream out;
  out << "atlas," << index.width << "," << index.height << "\n";
  for (const auto& [key, e] : index.entries)
    out << key << "," << e.x << "," << e.y << "," << e.width << "," << e.height << "\n";
  return out.str();
}

// The field order must match ParseFontIndex. Floats go out with the stream's default six
// significant digits.
std::string FormatFontIndex(const FontIndex& index) {
  std::ostringstream out;
  out << "font," << index.bakeSize << "," << index.spread << "," << index.ascent << ","
      << index.descent << "," << index.width << "," << index.height << "\n";
  for (const auto& [code, g] : index.glyphs)
    out << code << "," << g.rect.x << "," << g.rect.y << "," << g.rect.width << "," << g.rect.height
        << "," << g.left << "," << g.top << "," << g.advance << "\n";
  return out.str();
}

bool ParsePictureIndex(std::string_view text, const std::string& fileName, PictureIndex& out,
                       std::string& error) {
  // Filled locally and moved to out only when every row passed, so a refused file leaves the
  // caller's index as it was.
  PictureIndex index;
  bool header = false;
  bool ok = ForEachRow(text, [&](const std::vector<std::string_view>& f, int line) {
    if (!header) {
      if (f.size() != 3 || f[0] != "atlas" || !ToInt(f[1], index.width) ||
          !ToInt(f[2], index.height)) {
        error = Where(fileName, line) + "expected 'atlas,WIDTH,HEIGHT'";
        return false;
      }
      header = true;
      return true;
    }
    AtlasEntry e;
    if (f.size() != 5 || f[0].empty() || !ToInt(f[1], e.x) || !ToInt(f[2], e.y) ||
        !ToInt(f[3], e.width) || !ToInt(f[4], e.height) || e.x < 0 || e.y < 0 ||
        e.x + e.width > index.width || e.y + e.height > index.height) {
      error = Where(fileName, line) + "expected 'NAME,X,Y,WIDTH,HEIGHT' inside the atlas";
      return false;
    }
    // A repeated name is not an error: the later row replaces the earlier one.
    index.entries[std::string(f[0])] = e;
    return true;
  });
  // A text with no lines, or only blank ones, never runs the row callback and so passes the walk;
  // the missing header is what shows it.
  if (ok && !header) {
    error = fileName + ": empty picture index";
    ok = false;
  }
  if (ok) out = std::move(index);
  return ok;
}

bool ParseFontIndex(std::string_view text, const std::string& fileName, FontIndex& out,
                    std::string& error) {
  FontIndex index;
  bool header = false;
  bool ok = ForEachRow(text, [&](const std::vector<std::string_view>& f, int line) {
    if (!header) {
      if (f.size() != 7 || f[0] != "font" || !ToInt(f[1], index.bakeSize) ||
          !ToInt(f[2], index.spread) || !ToFloat(f[3], index.ascent) ||
          !ToFloat(f[4], index.descent) || !ToInt(f[5], index.width) ||
          !ToInt(f[6], index.height) || index.bakeSize <= 0) {
        error = Where(fileName, line) + "expected 'font,SIZE,SPREAD,ASCENT,DESCENT,WIDTH,HEIGHT'";
        return false;
      }
      header = true;
      return true;
    }
    Glyph g;
    int code = 0;
    // A negative code is refused here because the cast below would turn -1 into 4294967295.
    if (f.size() != 8 || !ToInt(f[0], code) || code < 0 || !ToInt(f[1], g.rect.x) ||
        !ToInt(f[2], g.rect.y) || !ToInt(f[3], g.rect.width) || !ToInt(f[4], g.rect.height) ||
        !ToFloat(f[5], g.left) || !ToFloat(f[6], g.top) || !ToFloat(f[7], g.advance) ||
        g.rect.x < 0 || g.rect.y < 0 || g.rect.x + g.rect.width > index.width ||
        g.rect.y + g.rect.height > index.height) {
      error = Where(fileName, line) +
              "expected 'CODE,X,Y,WIDTH,HEIGHT,LEFT,TOP,ADVANCE' inside the atlas";
      return false;
    }
    g.code = uint32_t(code);
    index.glyphs[g.code] = g;
    return true;
  });
  if (ok && !header) {
    error = fileName + ": empty font index";
    ok = false;
  }
  if (ok) out = std::move(index);
  return ok;
}

// Drops everything up to the last "pictures/" and then the extension:
// "assets/pictures/ui/button.png" becomes "ui/button". With no file, the name itself is the key.
std::string PictureKey(std::string_view file, std::string_view name) {
  if (file.empty()) return std::string(name);
  std::string_view key = file;
  constexpr std::string_view kFolder = "pictures/";
  if (size_t at = key.rfind(kFolder); at != std::string_view::npos)
    key.remove_prefix(at + kFolder.size());
  // Only a dot in the last path part starts an extension, so "v1.2/button" stays whole.
  if (size_t dot = key.rfind('.');
      dot != std::string_view::npos && key.find('/', dot) == std::string_view::npos)
    key = key.substr(0, dot);
  return std::string(key);
}

// Malformed input never fails; it yields U+FFFD in its place. A byte gives at most one code point,
// so the reserve is enough.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character. For C3 A9, extra is 1, the mask 0x1F leaves 3, and adding the low six bits of A9
    // gives 0xE9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    uint32_t code = extra <= 0 ? c : c & (0x3F >> extra);
    // Also false when the text ends inside the character, which keeps the loop below from reading
    // past the end.
    bool good = extra >= 0 && i + extra < text.size();
    for (int k = 1; good && k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      good = (d >> 6) == 2;
      code = (code << 6) | (d & 0x3F);
    }
    if (!good) {
      out.push_back(0xFFFD);
      // Moves on by one byte only, so a valid character right after a broken one is still found. A
      // cut-off E2 82 gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(code);
    i += extra + 1;
  }
  return out;
}

}  // namespace ts
