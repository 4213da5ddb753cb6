/*
 * Copies a text and inserts the break mark at ICU's line-break positions, after taking out marks
 * already there, so that marking a marked text again for the same language changes nothing.
 */
#include "tools/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace ts {

bool MarkLineBreaks(std::string_view text, const std::string& language, std::string& out,
                    std::string& error) {
  std::string plain(text);
  for (size_t at; (at = plain.find(kBreakMarkUtf8)) != std::string::npos;)
    plain.erase(at, kBreakMarkUtf8.size());
  const icu::Locale locale(language == "ja" ? "ja@lw=phrase" : language.c_str());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(locale, status));
  if (U_FAILURE(status)) {
    error = "ICU has no line breaking for '" + language + "': " + u_errorName(status);
    return false;
  }
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(plain);
  it->setText(s);
  out.clear();
  int32_t previous = 0;
  for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
    s.tempSubStringBetween(previous, at).toUTF8String(out);
    const char16_t before = s.charAt(at - 1);
    // ICU also reports the end of the text as a boundary, which gets no mark. "a-b" gets one after
    // the hyphen; "a b" stays as it is.
    if (at < s.length() && before != u' ' && before != u'\n') out += kBreakMarkUtf8;
    previous = at;
  }
  return true;
}

}  // namespace ts
