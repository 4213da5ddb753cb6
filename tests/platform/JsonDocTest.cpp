/*
 * Checks the JSON reader and the number conversions against fixed tables and against independent
 * readers: nlohmann-json for documents, strtod and strtof for numbers. For documents, both
 * readers' outcomes are turned into one string, either "ok" with the dump or the error message, so
 * that a single comparison covers acceptance, content and error position. The random number tests
 * use fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/JsonDoc.h"
#include "platform/NumberText.h"

namespace ts {
namespace {

// The desktop reads scenes with nlohmann-json and the web build with ParseJson: the same
// text must give the same document, or the same message.
std::string LibraryVerdict(const std::string& text) {
  try {
    // ordered_json keeps members in the order of the text, as JsonDoc does; the plain json type
    // would sort them and the dumps would differ.
    return "ok " + nlohmann::ordered_json::parse(text).dump();
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    return what.substr(what.find(" at line ") + 4);
  }
}

std::string OurVerdict(const std::string& text) {
  JsonDoc doc;
  std::string error;
  if (!ParseJson(text, doc, error)) return error;
  return "ok " + doc.root().Dump();
}

// Messages agree on the place and the problem; the library says more about some problems
// (the characters read, the escapes a control character has).
std::string Gist(const std::string& message) {
  size_t cut = message.size();
  // A tail that is not found gives npos, the largest size_t, so the minimum leaves `cut` as it
  // was.
  for (const char* tail : {"; last read", " (", " must"}) cut = std::min(cut, message.find(tail));
  return message.substr(0, cut);
}

TEST(JsonDoc, ReadsAndRefusesTextAsNlohmannDoes) {
  // JsonDoc dumps a number as it was written, while the library formats its value, so the accepted
  // texts here spell numbers the way the library prints them, such as 1e-05.
  const char* kTexts[] = {
      R"({"a": [1, -2, 0.5, 1e-05, 12.25, true, false, null], "b": {"c": "x\"y\\\n\/"}})",
      "{\"jp\": \"\xe6\x97\xa5\xe6\x9c\xac\", \"esc\": \"\\u00e9\\ud83d\\ude00\\t\\u0001\"}",
      "\xEF\xBB\xBF[]",
      " {} ",
      "\"just a string\"",
      "{\"objects\": [\n {\"name\": \"A\",, }]}",
      "{\"msg.a\": \"A\"\n\"msg.b\": 1}",
      "",
      "   \n  ",
      "[1, 2",
      "[1,]",
      R"({"a":1,})",
      R"({"a" 1})",
      R"({"a": tru})",
      R"({"a": nul)",
      "[01]",
      "[1.]",
      "[-]",
      "[1e]",
      "[1e+]",
      "[\"abc",
      R"(["a\qb"])",
      R"(["a\u12G4"])",
      R"(["\ud800"])",
      R"(["\ud800\u0041"])",
      R"(["\udc00"])",
      "[\"tab\there\"]",
      "[\"line\nbreak\"]",
      "[\"\xff\"]",
      "[\"\xe6\x97\"]",
      "[1] 2",
      "{1: 2}",
      "@",
      "[+1]",
      "{\"a\": 1 \"b\": 2}",
      "[1 2]",
      "[true false]",
      "{\"a\": [1, {\"b\": }]}",
  };
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Gist(LibraryVerdict(text)), Gist(OurVerdict(text)));
  }
}

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += s;
  return out;
}

// Nested(2) gives "[[1]]", so the bracket at column n opens level n.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonDoc, NestingDeeperThanTheLimitIsRefusedAtTheFirstBracketTooMany) {
  struct Case {
    const char* name;
    std::string text;
    const char* place;  // empty: the text is read
  };
  // The limit is 256 levels, so the bracket that opens level 257 is the one reported. With 200
  // arrays and then objects of five characters each, that is the 57th object, at column 200 + 56 *
  // 5 + 1 = 481. In the string case the first 11 characters open just one level, so the 256th
  // bracket after them is one too many, at 11 + 256 = 267. On the later line the object is level 1
  // and the column count starts again, which gives 256.
  const Case kCases[] = {
      {"at the limit", Nested(kJsonMaxDepth), ""},
      {"one too many", Nested(kJsonMaxDepth + 1), "line 1, column 257"},
      {"far too many, never closed", std::string(50000, '['), "line 1, column 257"},
      {"objects and arrays", std::string(200, '[') + Repeat("{\"k\":", 100), "line 1, column 481"},
      {"brackets inside strings do not count",
       "[\"[[{\\\"[\", " + std::string(kJsonMaxDepth, '[') + "]", "line 1, column 267"},
      {"on a later line", "{\"a\":\n" + Nested(kJsonMaxDepth), "line 2, column 256"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    JsonDoc doc;
    std::string error;
    const bool ok = ParseJson(c.text, doc, error);
    if (!*c.place) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(c.text, doc.root().Dump()) << "the dump of a deep value is whole";
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::string(c.place) + ": nested too deeply", error);
    // The desktop's reader stops at the same bracket and words it through JsonTooDeep.
    EXPECT_EQ(error, JsonTooDeep(c.text));
  }
}

TEST(JsonDoc, DumpStopsSoonAfterItsLimit) {
  JsonDoc doc;
  std::string error;
  const std::string text = R"({"a":[1,2.50,"x\"y"],"b":{},"c":[[]],"d":null,"e":true})";
  ASSERT_TRUE(ParseJson(text, doc, error)) << error;
  EXPECT_EQ(text, doc.root().Dump());
  // The limit is not an exact cut. After the comma 8 characters are written, fewer than 10, so
  // 2.50 still goes out whole and makes 12; then the dump ends without closing its brackets.
  EXPECT_EQ(R"({"a":[1,2.50)", doc.root().Dump(10));
  EXPECT_EQ(R"([1,2.50,"x\"y"])", doc.root().Find("a").Dump());
  EXPECT_EQ("2.50", (*++doc.root().Find("a").begin()).Dump());
}

TEST(JsonDoc, ValuesKeepTheirKindsKeysAndOrder) {
  JsonDoc doc;
  std::string error;
  ASSERT_TRUE(
      ParseJson(R"({"z": 1, "a": [2.5, "s", {}], "m": {"k": -3e2}, "n": null})", doc, error))
      << error;
  JsonValue root = doc.root();
  ASSERT_TRUE(root.IsObject());
  EXPECT_EQ(4u, root.size());
  std::string keys;
  for (JsonValue member : root) keys += std::string(member.key()) + " ";
  EXPECT_EQ("z a m n ", keys);
  // IsInteger tells 1 from 2.5, though AsNumber reads both.
  EXPECT_TRUE(root.Find("z").IsInteger());
  EXPECT_EQ(1, root.Find("z").AsNumber());
  JsonValue list = root.Find("a");
  ASSERT_TRUE(list.IsArray());
  EXPECT_EQ(3u, list.size());
  std::vector<JsonValue> items;
  for (JsonValue e : list) items.push_back(e);
  ASSERT_EQ(3u, items.size());
  EXPECT_FALSE(items[0].IsInteger());
  EXPECT_EQ(2.5, items[0].AsNumber());
  EXPECT_EQ("s", items[1].AsString());
  EXPECT_TRUE(items[2].IsObject());
  EXPECT_EQ(0u, items[2].size());
  EXPECT_EQ(-300, root.Find("m").Find("k").AsNumber());
  EXPECT_TRUE(root.Find("n").IsNull());
  // A missing member comes back as a value that tests false, not as an error.
  EXPECT_FALSE(root.Find("missing"));
  EXPECT_FALSE(list.Find("a")) << "an array has no members";
}

TEST(JsonDoc, KeysGivenTwiceAreNamedWithTheObjectsAroundThem) {
  // The place after "near" is built from the "name" members of the enclosing objects, outermost
  // first and joined by slashes.
  const std::pair<const char*, const char*> kCases[] = {
      {R"({"a": 1, "a": 2})", "duplicate key 'a'"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "x": 1, "x": 2}]}]})",
       "duplicate key 'x' near 'A/B'"},
      // Only names read before the duplicate count.
      {R"({"name": "Top", "list": [{"y": 1, "y": 2, "name": "Late"}]})",
       "duplicate key 'y' near 'Top'"},
      // A syntax error later in the file is reported first.
      {R"({"a": 1, "a": 2, })", "line 1, column 18: syntax error"},
  };
  for (const auto& [text, message] : kCases) {
    SCOPED_TRACE(text);
    JsonDoc doc;
    std::string error;
    EXPECT_FALSE(ParseJson(text, doc, error));
    // Position 0 means the error starts with the expected text; what follows it is left open.
    EXPECT_EQ(0u, error.find(message)) << error;
  }
}

TEST(NumberText, ParsesJsonNumbersOnly) {
  const std::pair<const char*, double> kGood[] = {
      {"0", 0},
      {"-0", -0.0},
      {"12", 12},
      {"0.5", 0.5},
      {"1e-05", 1e-05},
      {"1E5", 1e5},
      {"-1.25e+2", -125},
      {"0.1", 0.1},
      {"1e-320", 1e-320},
      {"17.000", 17},
      {"0.0000000000000000000001", 1e-22},
      {"1e-99999", 0},
      {"-4.5e-4089911348", -0.0},
  };
  for (const auto& [text, want] : kGood) {
    SCOPED_TRACE(text);
    // A value no case expects, so a parse that succeeds without writing its result is caught even
    // where the answer is 0.
    double got = 1234;
    ASSERT_TRUE(ParseNumber(text, got));
    EXPECT_EQ(want, got);
    // -0.0 equals 0.0 in the comparison above, so the sign needs its own check.
    EXPECT_EQ(std::signbit(want), std::signbit(got));
  }
  // Too large a number is refused, while one too small for a double, such as 1e-99999 above, is
  // read as zero. The exponent 4089911348 does not fit in 32 bits, so it must not wrap round into
  // a plausible one.
  for (const char* bad : {"", "-", "01", "1.", ".5", "+1", "1e", "1e+", "inf", "nan", "1e400", "44e4089911348", "1e99999", " 1",
                          "1 ", "0x10", "1.5.2"}) {
    double got = 0;
    EXPECT_FALSE(ParseNumber(bad, got)) << bad;
  }
}

TEST(NumberText, ParsesWhole32BitIntegersOnly) {
  // Looser than ParseNumber, which refuses "+1" and "01". Leading zeros do not count towards
  // overflow, however many there are.
  const std::pair<const char*, int> kGood[] = {
      {"0", 0},           {"-0", 0},          {"+7", 7},         {"007", 7},
      {"-12", -12},       {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"00000000000000000000042", 42},
  };
  for (const auto& [text, want] : kGood) {
    int got = 1234;
    EXPECT_TRUE(ParseInt(text, got)) << text;
    EXPECT_EQ(want, got) << text;
  }
  // Nothing but digits after one sign, and within 32 bits; a refused text leaves `out` be.
  for (const char* bad : {"", "-", "+", "--1", "+-1", " 1", "1 ", "1.0", "1e3", "0x10", "12a",
                          "2147483648", "-2147483649", "99999999999999999999"}) {
    int got = 1234;
    EXPECT_FALSE(ParseInt(bad, got)) << bad;
    EXPECT_EQ(1234, got) << bad;
  }
}

TEST(NumberText, ParsingAgreesWithTheCLibrary) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Random bits can also spell an infinity or a NaN, which JSON cannot write.
    if (!std::isfinite(v)) continue;
    char text[40];
    // Fifteen digits times ten to the +-22: exact. Beyond: within a few units in the last
    // place, far finer than a float.
    std::snprintf(text, sizeof text, "%.17g", v);
    double got = 0;
    ASSERT_TRUE(ParseNumber(text, got)) << text;
    // The distance from v to its neighbour nearer zero is one unit in the last place, and four of
    // them are allowed.
    EXPECT_LE(std::fabs(got - v), 4 * std::fabs(std::nextafter(v, 0.0) - v)) << text;
    // The digits stay below 10^15 and the exponent runs from 0 - 22 to 44 - 22. A double holds
    // both the digits and the power of ten exactly, so one multiplication or division rounds just
    // once and the result must equal strtod's.
    std::snprintf(text, sizeof text, "%llde%d",
                  static_cast<long long>((bits >> 14) % 1000000000000000), int(bits % 45) - 22);
    ASSERT_TRUE(ParseNumber(text, got)) << text;
    EXPECT_EQ(std::strtod(text, nullptr), got) << text;
  }
}

TEST(NumberText, FloatsComeBackBitForBitInFewDigits) {
  const std::pair<float, const char*> kShort[] = {
      {90, "90"},
      {0.1f, "0.1"},
      {-0.5f, "-0.5"},
      {1e-7f, "1e-7"},
      {123456.7f, "123456.7"},
      {0, "0"},
      {3e21f, "3e21"},
      {1.0f / 3, "0.33333334"},
  };
  for (const auto& [f, text] : kShort) EXPECT_EQ(text, FormatFloat(f));

  std::mt19937 random(11);
  // The extremes that random bits would seldom hit: the smallest subnormal, the smallest normal
  // and the largest float. The last literal lies past 2^24, where floats are 2 apart, so it is
  // stored as -16777216.
  std::vector<float> floats = {std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                               -16777217.0f};
  for (int i = 0; i < 100000; ++i) {
    uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) floats.push_back(f);
  }
  for (float f : floats) {
    std::string text = FormatFloat(f);
    double back = 0;
    ASSERT_TRUE(ParseNumber(text, back)) << text;
    // The text is read as a double and then narrowed, so rounding twice must still land on the
    // same float.
    ASSERT_EQ(f, float(back)) << text;
    // The text denotes that float for any reader, not only ours.
    ASSERT_EQ(f, std::strtof(text.c_str(), nullptr)) << text;
  }
}

TEST(NumberText, FormatsToAGivenPrecision) {
  // The precision counts significant digits, not decimals: 1234567 to six digits is 1234570, and
  // leading zeros are not counted in -0.000123. Rounding 9.9999999 carries into a new digit and
  // gives 10, without trailing zeros.
  const std::tuple<double, int, const char*> kCases[] = {
      {90, 6, "90"},           {0.5, 6, "0.5"},
      {1234567, 6, "1234570"}, {-0.000123456789, 3, "-0.000123"},
      {2.5e-9, 6, "2.5e-9"},   {9.9999999, 6, "10"},
      {1e300, 6, "1e300"},     {1.0 / 3, 15, "0.333333333333333"},
  };
  for (const auto& [v, digits, text] : kCases) EXPECT_EQ(text, FormatNumber(v, digits)) << v;
}

}  // namespace
}  // namespace ts
