// The window benchmark's reference: the smallest GLFW program that opens the same kind of
// window as the game, clears it once, swaps and quits:  ts_window_baseline W H [--triangle]
// With --triangle it also draws one triangle with the simplest shader, which shows what
// merely compiling a shader costs on a software GL driver.

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

void DrawTriangle() {
  const char* vs =
      "#version 300 es\nlayout(location = 0) in vec2 p;\n"
      "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
  const char* fs =
      "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
      "void main() { c = vec4(1.0); }\n";
  GLuint program = glCreateProgram();
  for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    glAttachShader(program, s);
  }
  glLinkProgram(program);
  glUseProgram(program);
  const float points[] = {-1, -1, 1, -1, 0, 1};
  GLuint buffer;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof points, points, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
  int width = argc > 2 ? std::atoi(argv[1]) : 540;
  int height = argc > 2 ? std::atoi(argv[2]) : 960;
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* window = glfwCreateWindow(width, height, "baseline", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (argc > 3 && std::strcmp(argv[3], "--triangle") == 0) DrawTriangle();
  glfwSwapBuffers(window);
  glFinish();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
