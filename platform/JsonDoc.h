#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

class JsonDoc;

// One value of a parsed JSON document: a light handle, valid while its document lives. A
// default-made one is "no value", which is what Find gives for a missing key.
class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;
  explicit operator bool() const { return m_doc != nullptr; }

  Type type() const;
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsNumber() const { return type() == Type::Number; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }
  // A number written without fraction or exponent.
  bool IsInteger() const;

  bool AsBool() const;
  double AsNumber() const;
  std::string_view AsString() const;

  // Elements of an array, members of an object (counted); each member knows its key.
  size_t size() const;
  std::string_view key() const;
  // The first member of an object with this key.
  JsonValue Find(std::string_view key) const;
  // Compact JSON text of the value; numbers as they were written. Stops once the text is
  // `limit` characters or longer (a message shows only the start of a value).
  std::string Dump(size_t limit = SIZE_MAX) const;

  class Iterator {
   public:
    JsonValue operator*() const { return JsonValue(m_doc, m_index); }
    Iterator& operator++();
    bool operator!=(const Iterator& o) const { return m_index != o.m_index; }

   private:
    friend class JsonValue;
    Iterator(const JsonDoc* doc, uint32_t index) : m_doc(doc), m_index(index) {}
    const JsonDoc* m_doc;
    uint32_t m_index;
  };
  // Elements or members in file order; nothing for other values.
  Iterator begin() const;
  Iterator end() const;

  bool operator==(const JsonValue& o) const { return m_doc == o.m_doc && m_index == o.m_index; }

 private:
  friend class JsonDoc;
  JsonValue(const JsonDoc* doc, uint32_t index) : m_doc(doc), m_index(index) {}
  const JsonDoc* m_doc = nullptr;
  uint32_t m_index = 0;
};

// A parsed JSON document, kept flat: every value in file order, each container followed by
// its contents. Filled by a parser through the Add calls (ParseJson below, or another JSON
// library's event interface), which also find keys given twice in one object.
class JsonDoc {
 public:
  JsonValue root() const { return m_nodes.empty() ? JsonValue() : JsonValue(this, 0); }

  // Room for a document parsed from `textSize` bytes of JSON.
  void Reserve(size_t textSize);
  // The next member's key; then its value.
  void AddKey(std::string_view key);
  void AddNull();
  void AddBool(bool value);
  // `text` is the number as written; `integer` when without fraction or exponent.
  void AddNumber(double value, std::string_view text, bool integer);
  void AddString(std::string_view value);
  void BeginArray();
  void BeginObject();
  void End();

  // The first key given twice in one object, with the names (their "name" members) of the
  // objects around it: "duplicate key 'position' near 'Hall/Table'". Empty when none.
  const std::string& duplicate() const { return m_duplicate; }

 private:
  friend class JsonValue;
  // 32 bytes, which keeps indexing cheap.
  struct Node {
    double number;
    uint32_t end;   // index just past this value and its contents
    uint32_t text;  // a string's characters, a number's text: in m_chars
    uint32_t length;
    uint32_t key;  // a member's key, in m_chars
    uint32_t keyLength;
    JsonValue::Type type;
    bool flag;  // a bool's value; a number written as an integer
  };
  const Node& At(uint32_t index) const { return m_nodes.data()[index]; }
  Node& Add(JsonValue::Type type);
  uint32_t Store(std::string_view s);
  std::string_view Chars(uint32_t at, uint32_t length) const {
    return std::string_view(m_chars.data() + at, length);
  }
  // The member of the object at `object` with this key, or 0.
  uint32_t FindMember(uint32_t object, std::string_view key, uint32_t end) const;
  std::string NamesAround() const;

  std::vector<Node> m_nodes;
  std::string m_chars;
  std::vector<uint32_t> m_open;  // containers not yet ended
  uint32_t m_key = 0, m_keyLength = 0;
  std::string m_duplicate;
};

// How deeply arrays and objects may nest. Every reader refuses a deeper file with
// "line L, column C: nested too deeply", C the column of the first bracket too many.
constexpr int kJsonMaxDepth = 256;

// "line L, column C" of byte `at` of `text`, as the parse errors say it.
std::string JsonPlace(std::string_view text, size_t at);
// The error of a text whose nesting a reader stopped at kJsonMaxDepth: the place of the
// first bracket too many, found by a scan that does not recurse.
std::string JsonTooDeep(std::string_view text);

// Parses JSON text (RFC 8259, UTF-8) into `doc`. False with the reason in `error`:
// "line 2, column 15: syntax error while parsing object key - unexpected ','; expected
// string literal", or a duplicate key as JsonDoc::duplicate says.
bool ParseJson(std::string_view text, JsonDoc& doc, std::string& error);

// `s` as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view s);

}  // namespace ts
