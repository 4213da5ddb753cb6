/*
 * Reads JSON text into a flat document and gives access to it. Parser walks the text by recursive
 * descent and calls the Add, Begin and End methods of JsonDoc in text order, so a container's node
 * comes right before its contents, and its `end` is the index just past them. Strings, keys and
 * number spellings lie in one character buffer and are found by offset and length. A JsonValue is
 * only a document and a node index, so it depends on the document staying in place. The free
 * functions at the end place errors in the text and quote strings.
 */
#include "platform/JsonDoc.h"

#include <algorithm>
#include <cstring>

#include "platform/NumberText.h"

namespace ts {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const char kHex[] = "0123456789abcdef";

// Fills the four digits from the right: 0x1F sets s[5] to 'F' and s[4] to '1', giving "U+001F".
std::string CodeName(unsigned c) {
  std::string s = "U+0000";
  for (int k = 0; k < 4; ++k) s[5 - k] = "0123456789ABCDEF"[(c >> (4 * k)) & 15];
  return s;
}

// Writes one code point as one to four bytes: U+20AC takes the third branch and becomes E2 82 AC.
// The parser passes no surrogates, since it has joined or refused them before.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Recursive descent over the text. Positions in messages follow the usual convention of
// JSON libraries: the line, and the column of the last character read (the end of input
// counting as one more), so an unexpected token is shown at its end.
class Parser {
 public:
  Parser(std::string_view text, JsonDoc& doc) : m_text(text), m_doc(doc) {}

  bool Run(std::string& error) {
    // Skips a UTF-8 byte order mark. Positions still count from the start of the text, so its
    // three bytes add to the columns of the first line.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_i = 3;
    bool ok = Value(0);
    if (ok) {
      SkipSpace();
      // Only white space may follow the one top-level value.
      if (m_i < m_text.size()) ok = Unexpected("value", "end of input");
    }
    // A duplicate key doesn't stop the reading, so a syntax error anywhere in the text is reported
    // in preference to it.
    if (ok && !m_doc.duplicate().empty()) {
      m_error = m_doc.duplicate();
      ok = false;
    }
    if (!ok) error = m_error;
    return ok;
  }

 private:
  void SkipSpace() {
    while (m_i < m_text.size()) {
      char c = m_text[m_i];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++m_i;
    }
  }

  bool Fail(size_t at, const std::string& what) {
    m_error = JsonPlace(m_text, at) + ": " + what;
    return false;
  }

  // A malformed token: what is wrong, where, and what of it was read.
  bool LexError(size_t at, std::string what) {
    // Only noted here, because the scanners don't know what the grammar was reading; LexFail adds
    // that context and builds the message.
    m_lexAt = at;
    m_lexWhat = std::move(what);
    return false;
  }
  bool LexFail(const char* context, const char* expected) {
    std::string read;
    // Quotes the token up to and including the offending byte. The second bound covers an error at
    // the end of the text, where there is no such byte. Control characters are spelled out, so a
    // line break shows as <U+000A>.
    for (size_t k = m_tokenStart; k <= m_lexAt && k < m_text.size(); ++k) {
      unsigned char c = static_cast<unsigned char>(m_text[k]);
      if (c < 0x20)
        read.append("<").append(CodeName(c)).append(">");
      else
        read += char(c);
    }
    std::string what = std::string("syntax error while parsing ") + context + " - " + m_lexWhat +
                       "; last read: '" + read + "'";
    if (expected) what += std::string("; expected ") + expected;
    return Fail(m_lexAt, what);
  }

  // The token at the current place was not what the grammar wants here.
  bool Unexpected(const char* context, const char* expected) {
    // Scans the whole token before complaining, for two reasons: a token that is itself malformed
    // gets its own error, and the position is that of its last character. In "[1 23]" the number
    // after the space ends at offset 4, so the message says column 5.
    const size_t n = m_text.size();
    const char* name = "end of input";
    size_t last = n;
    if (m_i < n) {
      char c = m_text[m_i];
      std::string_view s;
      double d;
      bool integer;
      last = m_i;
      switch (c) {
        case '{':
          name = "'{'";
          break;
        case '}':
          name = "'}'";
          break;
        case '[':
          name = "'['";
          break;
        case ']':
          name = "']'";
          break;
        case ':':
          name = "':'";
          break;
        case ',':
          name = "','";
          break;
        case '"':
          if (!ScanString(s)) return LexFail(context, expected);
          name = "string literal";
          last = m_i - 1;
          break;
        case 't':
        case 'f':
        case 'n':
          if (!ScanLiteral()) return LexFail(context, expected);
          name = c == 't' ? "true literal" : c == 'f' ? "false literal" : "null literal";
          last = m_i - 1;
          break;
        default:
          if (c == '-' || IsDigit(c)) {
            if (!ScanNumber(d, integer)) return LexFail(context, expected);
            name = "number literal";
            last = m_i - 1;
          } else {
            m_tokenStart = m_i;
            LexError(m_i, "invalid literal");
            return LexFail(context, expected);
          }
      }
    }
    return Fail(last, std::string("syntax error while parsing ") + context + " - unexpected " +
                          name + "; expected " + expected);
  }

  // Reads one value and leaves m_i just past it. `depth` is the number of containers around the
  // value, 0 at the top.
  bool Value(int depth) {
    SkipSpace();
    if (m_i >= m_text.size()) return Unexpected("value", "'[', '{', or a literal");
    switch (m_text[m_i]) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"': {
        std::string_view s;
        if (!ScanString(s)) return LexFail("value", nullptr);
        m_doc.AddString(s);
        return true;
      }
      case 't':
      case 'f':
      case 'n':
        if (!ScanLiteral()) return LexFail("value", nullptr);
        // ScanLiteral has moved m_i on, but m_tokenStart still marks the first letter, which tells
        // the three words apart.
        if (m_text[m_tokenStart] == 'n')
          m_doc.AddNull();
        else
          m_doc.AddBool(m_text[m_tokenStart] == 't');
        return true;
      default: {
        char c = m_text[m_i];
        if (c != '-' && !IsDigit(c)) {
          // These characters are good tokens in the wrong place; anything else is no token at all
          // and gets the lexical error.
          if (c == '}' || c == ']' || c == ',' || c == ':')
            return Unexpected("value", "'[', '{', or a literal");
          m_tokenStart = m_i;
          LexError(m_i, "invalid literal");
          return LexFail("value", nullptr);
        }
        size_t start = m_i;
        double d = 0;
        bool integer = false;
        if (!ScanNumber(d, integer)) return LexFail("value", nullptr);
        // The spelling is kept beside the number, so that Dump can print it just as it was
        // written.
        m_doc.AddNumber(d, m_text.substr(start, m_i - start), integer);
        return true;
      }
    }
  }

  bool Object(int depth) {
    // Checked before the bracket is taken, so the message points at the bracket that goes too
    // deep. The limit also bounds the recursion through Value, and so the stack.
    if (depth >= kJsonMaxDepth) return Fail(m_i, "nested too deeply");
    const size_t n = m_text.size();
    ++m_i;
    m_doc.BeginObject();
    SkipSpace();
    if (m_i < n && m_text[m_i] == '}') {
      ++m_i;
      m_doc.End();
      return true;
    }
    while (true) {
      SkipSpace();
      // Also reached after a comma, so a trailing comma as in {"a":1,} is refused here, at the
      // brace.
      if (m_i >= n || m_text[m_i] != '"') return Unexpected("object key", "string literal");
      std::string_view key;
      if (!ScanString(key)) return LexFail("object key", "string literal");
      // Must come before the value is read: `key` may view m_scratch, which the next string
      // clears.
      m_doc.AddKey(key);
      SkipSpace();
      if (m_i >= n || m_text[m_i] != ':') return Unexpected("object separator", "':'");
      ++m_i;
      if (!Value(depth + 1)) return false;
      SkipSpace();
      if (m_i < n && m_text[m_i] == ',') {
        ++m_i;
        continue;
      }
      if (m_i < n && m_text[m_i] == '}') {
        ++m_i;
        m_doc.End();
        return true;
      }
      return Unexpected("object", "'}'");
    }
  }

  bool Array(int depth) {
    if (depth >= kJsonMaxDepth) return Fail(m_i, "nested too deeply");
    const size_t n = m_text.size();
    ++m_i;
    m_doc.BeginArray();
    SkipSpace();
    if (m_i < n && m_text[m_i] == ']') {
      ++m_i;
      m_doc.End();
      return true;
    }
    while (true) {
      // An empty array has returned already, so a value is required here. After a comma too:
      // "[1,]" fails at the bracket.
      if (!Value(depth + 1)) return false;
      SkipSpace();
      if (m_i < n && m_text[m_i] == ',') {
        ++m_i;
        continue;
      }
      if (m_i < n && m_text[m_i] == ']') {
        ++m_i;
        m_doc.End();
        return true;
      }
      return Unexpected("array", "']'");
    }
  }

  bool ScanLiteral() {
    m_tokenStart = m_i;
    const char* word = m_text[m_i] == 't' ? "true" : m_text[m_i] == 'f' ? "false" : "null";
    for (size_t k = 0; word[k]; ++k) {
      // Stops at the first letter that differs, so "trux" is reported at the x and a cut-off word
      // at the end of the text.
      size_t at = m_i + k;
      if (at >= m_text.size() || m_text[at] != word[k]) return LexError(at, "invalid literal");
    }
    // word[4] is the 'e' of "false" but the terminator of "true" and "null", which gives lengths 5
    // and 4.
    m_i += word[4] ? 5 : 4;
    return true;
  }

  // Checks the JSON grammar by hand and leaves only the conversion to ParseNumber. `integer` tells
  // how the number is written, not its value: 100 sets it, 1e2 and 100.0 don't. m_i moves only on
  // success.
  bool ScanNumber(double& out, bool& integer) {
    m_tokenStart = m_i;
    const size_t n = m_text.size();
    size_t i = m_i;
    auto digits = [&] {
      while (i < n && IsDigit(m_text[i])) ++i;
    };
    if (m_text[i] == '-' && (++i >= n || !IsDigit(m_text[i])))
      return LexError(i, "invalid number; expected digit after '-'");
    // A leading zero stands alone. "01" therefore ends after the 0, and the caller then finds the
    // 1 where it wants a comma or an end.
    if (m_text[i] == '0')
      ++i;
    else
      digits();
    integer = true;
    if (i < n && m_text[i] == '.') {
      integer = false;
      if (++i >= n || !IsDigit(m_text[i]))
        return LexError(i, "invalid number; expected digit after '.'");
      digits();
    }
    if (i < n && (m_text[i] == 'e' || m_text[i] == 'E')) {
      integer = false;
      ++i;
      if (i < n && (m_text[i] == '+' || m_text[i] == '-')) {
        if (++i >= n || !IsDigit(m_text[i]))
          return LexError(i, "invalid number; expected digit after exponent sign");
      } else if (i >= n || !IsDigit(m_text[i])) {
        return LexError(i, "invalid number; expected '+', '-', or digit after exponent");
      }
      digits();
    }
    std::string_view text = m_text.substr(m_i, i - m_i);
    // The text has passed the grammar by now, so a refusal is reported as an overflow, at the
    // number's last character.
    if (!ParseNumber(text, out))
      return LexError(i - 1, "number overflow parsing '" + std::string(text) + "'");
    m_i = i;
    return true;
  }

  // The length of the UTF-8 sequence at `i`, or 0 when it is ill-formed, with `bad` at the
  // first byte that does not fit.
  size_t Utf8Length(size_t i, size_t& bad) const {
    auto byte = [&](size_t k) -> unsigned {
      // Past the end this reads as 0, which fits no place in a sequence, so a cut-off character is
      // refused without a separate length check.
      return i + k < m_text.size() ? static_cast<unsigned char>(m_text[i + k]) : 0;
    };
    unsigned c = byte(0);
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    bad = i;
    // 80 to BF can only continue a sequence, C0 and C1 could only start an overlong form, and
    // anything above F4 lies beyond U+10FFFF.
    if (c < 0xC2 || c > 0xF4) return 0;
    // The narrower ranges shut out overlong forms after E0 and F0, surrogates after ED, and code
    // points above U+10FFFF after F4. For example, ED A0 80 would be U+D800 and fails at its
    // second byte.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    for (size_t k = 1; k < length; ++k) {
      // Clamped, so that a sequence cut off by the end of the text is reported there.
      bad = std::min(i + k, m_text.size());
      if (byte(k) < (k == 1 ? lo : 0x80) || byte(k) > (k == 1 ? hi : 0xBF)) return 0;
    }
    return length;
  }

  // Four hex digits after "\u" at `at`; -1 (and the error) if not.
  long Hex4(size_t at) {
    // Four digits give at most 0xFFFF, so -1 can't be mistaken for a value.
    long v = 0;
    for (size_t k = 0; k < 4; ++k) {
      int h = at + k < m_text.size() ? HexValue(m_text[at + k]) : -1;
      if (h < 0) {
        LexError(at + k, "invalid string: '\\u' must be followed by 4 hex digits");
        return -1;
      }
      v = v * 16 + h;
    }
    return v;
  }

  // A string token at the current place; `out` views the text itself when it has no
  // escapes, else the scratch buffer.
  bool ScanString(std::string_view& out) {
    m_tokenStart = m_i;
    const size_t n = m_text.size();
    // `run` is the start of the stretch not yet copied to the scratch buffer. Plain characters
    // only move `i` and are copied in one piece at the next escape or at the closing quote.
    size_t i = m_i + 1, run = i;
    bool escaped = false;
    // Ends the life of the view an earlier string with escapes was given, so callers must store a
    // string before they scan another.
    m_scratch.clear();
    while (true) {
      if (i >= n) return LexError(n, "invalid string: missing closing quote");
      unsigned char c = static_cast<unsigned char>(m_text[i]);
      if (c == '"') break;
      if (c < 0x20)
        return LexError(i, "invalid string: control character " + CodeName(c) + " must be escaped");
      if (c >= 0x80) {
        size_t bad = i;
        size_t length = Utf8Length(i, bad);
        if (!length) return LexError(bad, "invalid string: ill-formed UTF-8 byte");
        i += length;
        continue;
      }
      if (c != '\\') {
        ++i;
        continue;
      }
      m_scratch.append(m_text.substr(run, i - run));
      escaped = true;
      if (++i >= n) return LexError(n, "invalid string: missing closing quote");
      char e = m_text[i];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          m_scratch += e;
          break;
        case 'b':
          m_scratch += '\b';
          break;
        case 'f':
          m_scratch += '\f';
          break;
        case 'n':
          m_scratch += '\n';
          break;
        case 'r':
          m_scratch += '\r';
          break;
        case 't':
          m_scratch += '\t';
          break;
        case 'u': {
          long cp = Hex4(i + 1);
          if (cp < 0) return false;
          // Puts `i` on the last hex digit, the place the shared step after the switch expects for
          // every escape.
          i += 4;
          if (cp >= 0xDC00 && cp <= 0xDFFF)
            return LexError(i,
                            "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            long low = -1;
            // The bound covers only the backslash and the u; Hex4 checks the digits itself.
            if (i + 2 < n && m_text[i + 1] == '\\' && m_text[i + 2] == 'u') {
              low = Hex4(i + 3);
              if (low < 0) return false;
            }
            // `low` is still -1 when no second escape follows; the error is then placed on the
            // next character, otherwise on the last digit of the second escape.
            if (low < 0xDC00 || low > 0xDFFF)
              return LexError(i + (low < 0 ? 1 : 6),
                              "invalid string: surrogate U+D800..U+DBFF must be followed by "
                              "U+DC00..U+DFFF");
            // Joins the ten low bits of each half: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
          AppendUtf8(m_scratch, uint32_t(cp));
          break;
        }
        default:
          return LexError(i, "invalid string: forbidden character after backslash");
      }
      // Steps over the last character of the escape; the next uncopied stretch starts there.
      run = ++i;
    }
    if (escaped) {
      m_scratch.append(m_text.substr(run, i - run));
      out = m_scratch;
    } else {
      out = m_text.substr(m_i + 1, i - m_i - 1);
    }
    // Past the closing quote, so m_i - 1 is the quote itself, which Unexpected uses as the token's
    // end.
    m_i = i + 1;
    return true;
  }

  std::string_view m_text;
  JsonDoc& m_doc;
  size_t m_i = 0;
  size_t m_tokenStart = 0;
  size_t m_lexAt = 0;
  std::string m_lexWhat;
  std::string m_error;
  std::string m_scratch;
};

}  // namespace

JsonValue::Type JsonValue::type() const { return m_doc->At(m_index).type; }
// `flag` has two uses: the value of a Bool, and for a Number whether it was written as an integer.
// Hence the type check here.
bool JsonValue::IsInteger() const { return IsNumber() && m_doc->At(m_index).flag; }
bool JsonValue::AsBool() const { return m_doc->At(m_index).flag; }
double JsonValue::AsNumber() const { return m_doc->At(m_index).number; }

std::string_view JsonValue::AsString() const {
  const JsonDoc::Node& n = m_doc->At(m_index);
  return n.type == Type::String ? m_doc->Chars(n.text, n.length) : std::string_view();
}

// Counts by stepping through the children, so the time grows with their number. A scalar has size
// 0.
size_t JsonValue::size() const {
  size_t n = 0;
  for (Iterator it = begin(), last = end(); it != last; ++it) ++n;
  return n;
}

std::string_view JsonValue::key() const {
  const JsonDoc::Node& n = m_doc->At(m_index);
  return m_doc->Chars(n.key, n.keyLength);
}

// Gives an empty JsonValue both for a missing key and for a value that is no object. Index 0 can
// mean "not found" because the root sits there, and the root is never a member.
JsonValue JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return {};
  uint32_t found = m_doc->FindMember(m_index, key, m_doc->At(m_index).end);
  return found ? JsonValue(m_doc, found) : JsonValue();
}

// `limit` is tested between nodes, not within one, so the result may run past it by a long string.
// A dump cut short leaves its open brackets unclosed.
std::string JsonValue::Dump(size_t limit) const {
  // A walk over the flat nodes with a list of the open containers, not a recursion: a
  // file may nest as deeply as its reader allows, and messages dump what they refuse.
  struct Open {
    uint32_t end;
    bool object;
  };
  std::vector<Open> open;
  std::string out;
  bool first = true;
  const uint32_t last = m_doc->At(m_index).end;
  for (uint32_t k = m_index;;) {
    // Several containers may end at the same index. For {"a":[1,2]} the nodes are 0 to 3, and at
    // index 4 this loop writes both the bracket and the brace.
    while (!open.empty() && open.back().end == k) {
      out += open.back().object ? '}' : ']';
      open.pop_back();
      // Something now stands before the next sibling, even if the closed container was empty, so
      // "[[],1]" gets its comma.
      first = false;
    }
    if (k >= last || out.size() >= limit) break;
    const JsonDoc::Node& n = m_doc->At(k);
    if (!open.empty()) {
      if (!first) out += ',';
      if (open.back().object) out.append(JsonQuote(m_doc->Chars(n.key, n.keyLength))) += ':';
    }
    first = false;
    // The next index is the first child of a container or whatever follows a scalar, so this
    // visits the nodes in text order.
    ++k;
    switch (n.type) {
      case Type::Null:
        out += "null";
        break;
      case Type::Bool:
        out += n.flag ? "true" : "false";
        break;
      case Type::Number:
        out += m_doc->Chars(n.text, n.length);
        break;
      case Type::String:
        out += JsonQuote(m_doc->Chars(n.text, n.length));
        break;
      case Type::Array:
      case Type::Object:
        out += n.type == Type::Object ? '{' : '[';
        open.push_back({n.end, n.type == Type::Object});
        first = true;
        break;
    }
  }
  return out;
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
  // Jumps over the whole subtree to the next sibling, or to the parent's end after the last one.
  m_index = m_doc->At(m_index).end;
  return *this;
}

JsonValue::Iterator JsonValue::begin() const {
  const JsonDoc::Node& n = m_doc->At(m_index);
  const bool container = n.type == Type::Array || n.type == Type::Object;
  // A scalar starts at its own end, so a loop over it runs zero times.
  return Iterator(m_doc, container ? m_index + 1 : n.end);
}

JsonValue::Iterator JsonValue::end() const { return Iterator(m_doc, m_doc->At(m_index).end); }

void JsonDoc::Reserve(size_t textSize) {
  // A value takes at least eight bytes of text in a scene file, even without indentation.
  m_nodes.reserve(textSize / 8 + 16);
  m_chars.reserve(textSize);
}

// Looks at direct members only, going from `end` to `end`, and returns the first match or 0. The
// caller passes the bound because an object still being read doesn't have its final `end` yet.
uint32_t JsonDoc::FindMember(uint32_t object, std::string_view key, uint32_t end) const {
  const Node* nodes = m_nodes.data();
  const char* chars = m_chars.data();
  for (uint32_t k = object + 1; k < end; k = nodes[k].end)
    if (nodes[k].keyLength == key.size() &&
        std::memcmp(chars + nodes[k].key, key.data(), key.size()) == 0)
      return k;
  return 0;
}

// Uses up the key left by AddKey, so array elements and the root get an empty one. `end` is right
// at once for a scalar; End corrects it for a container. The reference holds only until the next
// node is added, as the vector may move.
JsonDoc::Node& JsonDoc::Add(JsonValue::Type type) {
  const uint32_t index = uint32_t(m_nodes.size());
  m_nodes.push_back(Node{0, index + 1, 0, 0, m_key, m_keyLength, type, false});
  m_key = m_keyLength = 0;
  return m_nodes.back();
}

// Returns an offset, which stays good when the buffer grows; a pointer might not.
uint32_t JsonDoc::Store(std::string_view s) {
  const uint32_t at = uint32_t(m_chars.size());
  m_chars.append(s);
  return at;
}

// Builds a path from the "name" members of the open objects, outermost first, such as
// "Level/Door". Arrays and objects whose name hasn't been read yet add nothing.
std::string JsonDoc::NamesAround() const {
  std::string out;
  for (size_t f = 0; f < m_open.size(); ++f) {
    const uint32_t open = m_open[f];
    if (m_nodes[open].type != JsonValue::Type::Object) continue;
    // The members so far, up to the one still open.
    const uint32_t stop = f + 1 < m_open.size() ? m_open[f + 1] : uint32_t(m_nodes.size());
    uint32_t name = FindMember(open, "name", stop);
    if (name && m_nodes[name].type == JsonValue::Type::String) {
      if (!out.empty()) out += '/';
      out.append(Chars(m_nodes[name].text, m_nodes[name].length));
    }
  }
  return out;
}

void JsonDoc::AddKey(std::string_view key) {
  // Only the first duplicate is kept. Each key is compared with the members before it, so the cost
  // grows with the square of an object's member count. The repeated member is still added.
  if (m_duplicate.empty() && !m_open.empty() &&
      FindMember(m_open.back(), key, uint32_t(m_nodes.size()))) {
    m_duplicate = "duplicate key '" + std::string(key) + "'";
    std::string near = NamesAround();
    if (!near.empty()) m_duplicate += " near '" + near + "'";
  }
  m_key = Store(key);
  m_keyLength = uint32_t(key.size());
}

void JsonDoc::AddNull() { Add(JsonValue::Type::Null); }

void JsonDoc::AddBool(bool value) { Add(JsonValue::Type::Bool).flag = value; }

void JsonDoc::AddNumber(double value, std::string_view text, bool integer) {
  const uint32_t at = Store(text);
  Node& n = Add(JsonValue::Type::Number);
  n.flag = integer;
  n.number = value;
  n.text = at;
  n.length = uint32_t(text.size());
}

void JsonDoc::AddString(std::string_view value) {
  const uint32_t at = Store(value);
  Node& n = Add(JsonValue::Type::String);
  n.text = at;
  n.length = uint32_t(value.size());
}

void JsonDoc::BeginArray() {
  Add(JsonValue::Type::Array);
  m_open.push_back(uint32_t(m_nodes.size() - 1));
}

void JsonDoc::BeginObject() {
  Add(JsonValue::Type::Object);
  m_open.push_back(uint32_t(m_nodes.size() - 1));
}

void JsonDoc::End() {
  // Every node added since the container was opened belongs to it, so the current count is the
  // index just past its contents.
  m_nodes[m_open.back()].end = uint32_t(m_nodes.size());
  m_open.pop_back();
}

std::string JsonPlace(std::string_view text, size_t at) {
  int line = 1;
  size_t lineStart = 0;
  for (size_t k = 0; k < at && k < text.size(); ++k)
    if (text[k] == '\n') {
      ++line;
      lineStart = k + 1;
    }
  size_t column = at - lineStart + 1;
  // A line break counts as already read, so it is placed at column 0 of the line it opens.
  if (at < text.size() && text[at] == '\n') {
    ++line;
    column = 0;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Finds the bracket by counting again, with the same limit as the parser. Brackets inside strings
// don't count, so strings have to be followed as well.
std::string JsonTooDeep(std::string_view text) {
  // The reader read the text up to the bracket too many, so strings are well formed there.
  int depth = 0;
  bool inString = false;
  size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\')
        ++at;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (depth >= kJsonMaxDepth) break;
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return JsonPlace(text, at) + ": nested too deeply";
}

bool ParseJson(std::string_view text, JsonDoc& doc, std::string& error) {
  // Drops whatever the document held, so values taken from it earlier must not be used any more.
  // After a failure it keeps the part read so far. The document stores its own characters, so
  // `text` is needed only during the call.
  doc = JsonDoc();
  doc.Reserve(text.size());
  return Parser(text, doc).Run(error);
}

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // below; as unsigned they pass through, which keeps UTF-8 text as it is.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

}  // namespace ts
