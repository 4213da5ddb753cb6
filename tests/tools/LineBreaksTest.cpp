#include <gtest/gtest.h>

#include "tools/LineBreaks.h"

namespace ts {
namespace {

// The marked text with '|' for each mark.
std::string Marked(const std::string& text, const std::string& language) {
  std::string out, error;
  EXPECT_TRUE(MarkLineBreaks(text, language, out, error)) << error;
  for (size_t at; (at = out.find(kBreakMarkUtf8)) != std::string::npos;)
    out.replace(at, kBreakMarkUtf8.size(), "|");
  return out;
}

TEST(LineBreaks, JapaneseBreaksBetweenPhrasesOnly) {
  struct Case {
    const char* text;
    const char* marked;
  } cases[] = {
      // The two breaks that once split words: 開かな/い。 and 使いこな/し、.
      {"大きな扉は開かない。", "大きな|扉は|開かない。"},
      {"魔法を使いこなし、館の奥へ", "魔法を|使い|こなし、|館の|奥へ"},
      // Brackets stay with what they enclose; small kana and the long mark never start a line.
      {"「鍵」を探せ。", "「鍵」|を|探せ。"},
      {"ちょっとコーヒー", "ちょっと|コーヒー"},
      // A newline is a break already: no mark beside it.
      {"扉は\n開かない。", "扉は\n開かない。"},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.text, "ja"), c.marked) << c.text;
}

TEST(LineBreaks, EnglishNeedsMarksOnlyWhereNoSpaceIs) {
  EXPECT_EQ(Marked("A well-known door. Open it", "en"), "A well-|known door. Open it");
  EXPECT_EQ(Marked("Gravity\nMakes heavy things light", "en"), "Gravity\nMakes heavy things light");
}

TEST(LineBreaks, MarkingAgainChangesNothing) {
  const std::string once = Marked("手がかりを読み解き、魔法を使いこなし。", "ja");
  std::string marked, again, error;
  ASSERT_TRUE(MarkLineBreaks("手がかりを読み解き、魔法を使いこなし。", "ja", marked, error));
  ASSERT_TRUE(MarkLineBreaks(marked, "ja", again, error));
  EXPECT_EQ(again, marked);
}

}  // namespace
}  // namespace ts
