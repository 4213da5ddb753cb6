// The window benchmark's reference: the smallest GLFW program that opens the same kind of
// window as the game, clears it once, swaps and quits.

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>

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
  glfwSwapBuffers(window);
  glFinish();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
