#pragma once

#include <string>
#include <string_view>

namespace ts {

// Where a line may break that no space or newline shows: the game's text layout reads these
// marks (zero-width spaces) and needs no segmenter of its own.
inline constexpr std::string_view kBreakMarkUtf8 = "\u200B";

// `text` with a break mark at every line-break opportunity ICU finds for `language`:
// Japanese by phrase (`ja@lw=phrase`), so that a line never splits a phrase nor starts with
// closing punctuation or small kana; other languages by ICU's standard rules (after
// hyphens, say; their spaces need no mark). Marks already in `text` are dropped first.
// False with the reason when ICU cannot make the iterator.
bool MarkLineBreaks(std::string_view text, const std::string& language, std::string& out,
                    std::string& error);

}  // namespace ts
