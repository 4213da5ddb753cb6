/*
 * Checks the GLSL minifier against exact expected text, called directly and through the TS_GLSL
 * macro.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/GlslText.h"

namespace ts {
namespace {

std::string Minify(std::string_view s) {
  std::string out;
  glsl::Minify(s, [&](char c) { out += c; });
  return out;
}

// A space stays where dropping it would change the meaning: b - -c must not become b--c, and G (x)
// without its space would define a macro with a parameter. Directives also keep their line ends.
TEST(GlslText, KeepsWhatTheCompilerReadsAndNothingElse) {
  const struct {
    const char* source;
    const char* minified;
  } kCases[] = {
      {"#version 300 es\nprecision highp float;\n", "#version 300 es\nprecision highp float;"},
      {"  float a = b * 2.0; // half\n  a += c;\n", "float a=b*2.0;a+=c;"},
      {"a = b - -c;\nd = e + +f;\ng = h++ + i;", "a=b- -c;d=e+ +f;g=h++ +i;"},
      {"if (a < b && c >= 1e-4) {\n  x = y / z;\n}", "if(a<b&&c>=1e-4){x=y/z;}"},
      {"uniform vec4 uPos[8];\nout vec4 c;", "uniform vec4 uPos[8];out vec4 c;"},
      {"#define F(x) (x)\n#define G (x)\nF(1)", "#define F(x) (x)\n#define G (x)\nF(1)"},
      {"// only a comment\n", ""},
      {"a = b / c; // d / e\n", "a=b/c;"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.minified, Minify(c.source)) << c.source;
}

// The raw string opens directly with #version because GLSL allows only blanks and comments before
// it.
TEST(GlslText, TheMacroGivesTheMinifiedText) {
  EXPECT_STREQ("#version 300 es\nvoid main(){gl_Position=vec4(0);}", TS_GLSL(R"(#version 300 es
void main() {
  gl_Position = vec4(0);  // nothing to see
}
)"));
}

}  // namespace
}  // namespace ts
