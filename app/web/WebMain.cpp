// The web build's entry point: one game session on the page's canvas, driven by the
// browser's animation frames. The shell page (web/index.html) feeds touches, the back
// gesture and the page's visibility through the exported functions below.

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/core/GameSession.h"
#include "app/web/WebHooks.h"
#include "platform/EngineComponents.h"
#include "platform/WebStore.h"

namespace ts {
namespace {

// A frame never advances the game by more than this, so a tab that comes back from the
// background (no animation frames there) resumes where it was instead of running a whole
// timed sequence in one step.
constexpr double kMaxFrameSeconds = 1.0 / 15;
constexpr double kFirstFrameSeconds = 1.0 / 60;

// clang-format off
// The canvas fills the page; its backing store follows its CSS size at the device pixel
// ratio. Returns the backing store size.
EM_JS(void, TsFitCanvas, (int* width, int* height), {
  var c = Module.canvas;
  var r = c.getBoundingClientRect();
  var dpr = window.devicePixelRatio || 1;
  var w = Math.max(1, Math.round(r.width * dpr));
  var h = Math.max(1, Math.round(r.height * dpr));
  if (c.width != w) c.width = w;
  if (c.height != h) c.height = h;
  HEAP32[width >> 2] = w;
  HEAP32[height >> 2] = h;
});

EM_JS(void, TsLanguage, (char* out, int size), {
  var l = String(navigator.language || "en").toLowerCase();
  stringToUTF8(l.indexOf("ja") == 0 ? "ja" : "en", out, size);
});

EM_JS(void, TsMarkFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, TsShowError, (const char* text), {
  if (Module.onFatal) Module.onFatal(UTF8ToString(text));
});
// clang-format on

bool KeyFromGlfw(int glfwKey, Key& out) {
  static const std::pair<int, Key> kKeys[] = {
      {GLFW_KEY_ESCAPE, Key::Escape},
      {GLFW_KEY_ENTER, Key::Enter},
      {GLFW_KEY_SPACE, Key::Space},
      {GLFW_KEY_BACKSPACE, Key::Backspace},
      {GLFW_KEY_END, Key::End},
      {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
      {GLFW_KEY_RIGHT_SHIFT, Key::RightShift},
      {GLFW_KEY_LEFT_CONTROL, Key::LeftControl},
      {GLFW_KEY_RIGHT_CONTROL, Key::RightControl},
      {GLFW_KEY_LEFT, Key::Left},
      {GLFW_KEY_RIGHT, Key::Right},
      {GLFW_KEY_UP, Key::Up},
      {GLFW_KEY_DOWN, Key::Down},
      {GLFW_KEY_A, Key::A},
      {GLFW_KEY_D, Key::D},
      {GLFW_KEY_E, Key::E},
      {GLFW_KEY_Q, Key::Q},
      {GLFW_KEY_S, Key::S},
      {GLFW_KEY_W, Key::W},
  };
  for (auto& [g, k] : kKeys)
    if (g == glfwKey) {
      out = k;
      return true;
    }
  return false;
}

struct WebApp {
  GLFWwindow* window = nullptr;
  std::unique_ptr<WebStore> store;
  Input input;
  SilentAudio audio;
  FakeAdverts adverts;
  std::unique_ptr<GameSession> session;
  WebHooks hooks;
  double lastTime = -1;
  bool drewFirstFrame = false;
};

WebApp* g_app = nullptr;  // the page's one game; the exported functions reach it here

void OnKey(GLFWwindow*, int key, int, int action, int) {
  Key k;
  if (g_app && action != GLFW_REPEAT && KeyFromGlfw(key, k))
    g_app->input.SetKey(k, action == GLFW_PRESS);
}

void Frame() {
  WebApp& app = *g_app;
  double now = emscripten_get_now() / 1000.0;
  double dt =
      app.lastTime < 0 ? kFirstFrameSeconds : std::clamp(now - app.lastTime, 0.0, kMaxFrameSeconds);
  app.lastTime = now;

  Services& services = app.session->services();
  TsFitCanvas(&services.screenWidth, &services.screenHeight);
  app.session->engine().Frame(static_cast<float>(dt));

  glViewport(0, 0, services.screenWidth, services.screenHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  if (!app.drewFirstFrame) {
    app.drewFirstFrame = true;
    TsMarkFirstFrame();
  }
}

}  // namespace
}  // namespace ts

using ts::g_app;

// Exceptions are caught only here (the link flags allow no other catcher): a scene that
// cannot be built shows its message on the page instead of a blank canvas.
extern "C" int TsStartGame() {
  try {
    ts::AppOptions options;
    options.scenePath = "/content/GameScene.json";
    char lang[8];
    ts::TsLanguage(lang, sizeof lang);
    options.lang = lang;
    g_app->store = std::make_unique<ts::WebStore>();
    g_app->session = std::make_unique<ts::GameSession>(options, *g_app->store, g_app->audio,
                                                       g_app->adverts, g_app->input);
    g_app->hooks.Attach(g_app->session->engine(), g_app->input);
    return 1;
  } catch (const std::exception& e) {
    std::string message = std::string("three-spells: cannot start: ") + e.what();
    std::fprintf(stderr, "%s\n", message.c_str());
    ts::TsShowError(message.c_str());
    return 0;
  }
}

int main() {
  static ts::WebApp app;
  g_app = &app;
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  int w = 0, h = 0;
  ts::TsFitCanvas(&w, &h);
  app.window = glfwCreateWindow(w, h, "Three Spells", nullptr, nullptr);
  if (!app.window) {
    ts::TsShowError("three-spells: this browser offers no WebGL 2");
    return 1;
  }
  glfwMakeContextCurrent(app.window);
  glfwSetKeyCallback(app.window, ts::OnKey);
  if (!TsStartGame()) return 1;
  emscripten_set_main_loop(ts::Frame, 0, false);
  return 0;
}
