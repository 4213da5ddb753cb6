// The benchmark's reference: the least a GLFW + WebGL2 page can do, clear the canvas
// every frame, at the game's canvas size (the page's at the device pixel ratio). The
// game's size and first-frame time are measured against it.

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten.h>

namespace {

EM_JS(void, MarkFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

// GLFW sizes the canvas's backing store and also pins its CSS size to it: the CSS size
// goes back to the page's, as the game's is.
EM_JS(void, CanvasSize, (int* width, int* height), {
  var r = Module.canvas.getBoundingClientRect();
  var dpr = window.devicePixelRatio || 1;
  HEAP32[width >> 2] = Math.max(1, Math.round(r.width * dpr));
  HEAP32[height >> 2] = Math.max(1, Math.round(r.height * dpr));
});

EM_JS(void, UnpinCssSize, (), {
  Module.canvas.style.removeProperty("width");
  Module.canvas.style.removeProperty("height");
});

bool g_drawn = false;

#ifdef TS_MINIMAL_TRIANGLE
// The same with one flat triangle over the clear (build-web/minimal-triangle): in a software
// compositing browser a frame that draws anything costs more to show than a clear alone,
// which this measures apart from everything else a game does.
GLuint g_program = 0;

GLuint Shader(GLenum kind, const char* text) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return s;
}

void MakeProgram() {
  g_program = glCreateProgram();
  glAttachShader(g_program, Shader(GL_VERTEX_SHADER, R"(#version 300 es
void main() {
  vec2 p[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
  gl_Position = vec4(p[gl_VertexID], 0.0, 1.0);
})"));
  glAttachShader(g_program, Shader(GL_FRAGMENT_SHADER, R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.9, 0.6, 0.3, 1.0); })"));
  glLinkProgram(g_program);
}
#endif

void Frame() {
  glClearColor(0.1f, 0.1f, 0.15f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
#ifdef TS_MINIMAL_TRIANGLE
  glUseProgram(g_program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
#endif
  if (!g_drawn) {
    g_drawn = true;
    MarkFirstFrame();
  }
}

}  // namespace

int main() {
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  int width = 0, height = 0;
  CanvasSize(&width, &height);
  GLFWwindow* window = glfwCreateWindow(width, height, "minimal", nullptr, nullptr);
  if (!window) return 1;
  UnpinCssSize();
  glfwMakeContextCurrent(window);
#ifdef TS_MINIMAL_TRIANGLE
  MakeProgram();
#endif
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
