// The benchmark's reference: the least a GLFW + WebGL2 page can do, clear the canvas
// every frame. The game's size and first-frame time are measured against it.

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten.h>

namespace {

EM_JS(void, MarkFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

bool g_drawn = false;

void Frame() {
  glClearColor(0.1f, 0.1f, 0.15f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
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
  GLFWwindow* window = glfwCreateWindow(360, 640, "minimal", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
