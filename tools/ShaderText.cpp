// Writes the UI program's shaders, as the game compiles them, as a JavaScript array
// literal [vertex, fragment] for the web page, which compiles them while the game's code
// loads.
//   ts_shader_text OUT.js
#include <cstdio>
#include <string>

#include "render/UiShaders.h"

namespace {

std::string Literal(const char* text) {
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      // Written into a <script>: no "<" may start a tag there.
      case '<': out += "\\u003c"; break;
      default: out += *p;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ts_shader_text OUT.js\n");
    return 2;
  }
  std::string text = "[";
  text += Literal(ts::UiVertexShader());
  text += ", ";
  text += Literal(ts::UiFragmentShader());
  text += "]";
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
