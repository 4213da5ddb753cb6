#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ts {

// Shader sources as the driver needs them, made at compile time: comments, indentation and
// the spaces around punctuation dropped, so the program carries (and the web build ships)
// only that. Directive lines keep their spacing and their line break; a space stays
// between two names or numbers, and between operator characters that would otherwise read
// as one operator ("a - -b").
namespace glsl {

constexpr bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}

constexpr bool IsOperator(char c) {
  return std::string_view("+-*/%<>=!&|^").find(c) != std::string_view::npos;
}

template <class Emit>
constexpr void Minify(std::string_view s, Emit emit) {
  char last = '\n';
  bool space = false, directive = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i + 1 < s.size() && s[i + 1] != '\n') ++i;
      continue;
    }
    if (c == '\n') {
      if (directive) emit(last = '\n');
      directive = false;
      space = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      space = true;
      continue;
    }
    if (last == '\n' && c == '#') directive = true;
    if (space && last != '\n' &&
        (directive || (IsWord(last) && IsWord(c)) || (IsOperator(last) && IsOperator(c))))
      emit(' ');
    space = false;
    emit(last = c);
  }
}

template <class Source>
constexpr auto Minified() {
  constexpr size_t kSize = [] {
    size_t n = 0;
    Minify(Source{}(), [&](char) { ++n; });
    return n;
  }();
  std::array<char, kSize + 1> out{};
  size_t n = 0;
  Minify(Source{}(), [&](char c) { out[n++] = c; });
  return out;
}

template <class Source>
struct Text {
  static constexpr auto kText = Minified<Source>();
};

}  // namespace glsl

}  // namespace ts

// The minified text of a shader source literal, as a const char*.
#define TS_GLSL(source) \
  (::ts::glsl::Text<decltype([] { return std::string_view(source); })>::kText.data())
