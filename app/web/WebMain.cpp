// The web build's entry point: one game session on the page's canvas, driven by the
// browser's animation frames. The shell page (web/shell.js) fetches the atlases, feeds
// touches, keys and the back gesture through the exported functions of WebHooks.cpp,
// and suspends sound while the page is hidden. The WebGL context and the frame loop come
// straight from the browser (html5.h): GLFW and Emscripten's main loop would bring
// several kilobytes of script for what the page already does.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/GameSession.h"
#include "app/web/WebAudio.h"
#include "app/web/WebHooks.h"
#include "platform/EngineComponents.h"
#include "platform/WebStore.h"
#include "render/Gl.h"
#include "render/HouseAdverts.h"
#include "render/Renderer.h"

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
  stringToUTF8(Module.tsLang || "en", out, size);
});

// The files the page fetched before the game started (web/shell.js): a text, or an image
// decoded to RGBA (4 bytes a pixel). Each is handed over once; null when the page has none.
EM_JS(char*, TsTakeText, (const char* name), {
  var key = UTF8ToString(name);
  var t = Module.tsFiles && Module.tsFiles[key];
  if (typeof t != "string") return 0;
  Module.tsFiles[key] = null;
  var n = lengthBytesUTF8(t) + 1;
  var p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});

// An image's pixels (`channels` bytes a pixel, as the page decoded them), copied into a
// buffer of the game's (malloc). Null when the page has no such image.
EM_JS(unsigned char*, TsTakeImage, (const char* name, int channels, int* width, int* height), {
  var key = UTF8ToString(name);
  var img = Module.tsFiles && Module.tsFiles[key];
  if (!img || !img.data || img.data.length != img.width * img.height * channels) return 0;
  Module.tsFiles[key] = null;
  var out = _malloc(img.data.length);
  HEAPU8.set(img.data, out);
  HEAP32[width >> 2] = img.width;
  HEAP32[height >> 2] = img.height;
  return out;
});

EM_JS(int, TsImagesReady, (), {
  return Module.tsImagesReady ? 1 : 0;
});

EM_JS(void, TsMarkFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, TsShowError, (const char* text), {
  if (Module.onFatal) Module.onFatal(UTF8ToString(text));
});
// clang-format on

bool TakeText(const std::string& name, std::string& out) {
  char* p = TsTakeText(name.c_str());
  if (!p) return false;
  out = p;
  std::free(p);
  return true;
}

bool TakeImage(const char* name, int channels, Image& out) {
  int w = 0, h = 0;
  unsigned char* p = TsTakeImage(name, channels, &w, &h);
  if (!p) return false;
  // Copied in one go: a sized vector would first clear every byte, one at a time in this
  // size-optimised build.
  out.width = w;
  out.height = h;
  out.channels = channels;
  out.pixels.assign(p, p + size_t(w) * h * channels);
  std::free(p);
  return true;
}

bool TakeAtlases(AtlasSet& out, std::string& error) {
  std::string pictures, glyphs;
  const char* missing = !TakeText("assets/pictures.csv", pictures) ? "assets/pictures.csv"
                        : !TakeText("assets/glyphs.csv", glyphs)   ? "assets/glyphs.csv"
                        : !TakeImage("assets/pictures.webp", 4, out.pictureImage)
                            ? "assets/pictures.webp"
                        : !TakeImage("assets/glyphs.webp", 1, out.glyphImage) ? "assets/glyphs.webp"
                                                                              : nullptr;
  if (missing) {
    error = std::string(missing) + ": not loaded";
    return false;
  }
  return ParsePictureIndex(pictures, "assets/pictures.csv", out.pictures, error) &&
         ParseFontIndex(glyphs, "assets/glyphs.csv", out.font, error);
}

struct WebApp {
  std::unique_ptr<WebStore> store;
  Input input;
  // Sound opens after the first frame is on screen: making the clips takes a moment, and
  // the browser holds sound back until the first touch anyway.
  WebAudio audio{WebStore::ReportToConsole};
  HouseAdverts adverts;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<GameSession> session;
  WebHooks hooks;
  double lastTime = -1;
  long framesDrawn = 0;

  Rect Screen() const {
    const Services& s = session->services();
    return {0, 0, float(s.screenWidth), float(s.screenHeight)};
  }
  Rect Letterbox() const {
    const Services& s = session->services();
    return Renderer::UiArea(session->scene(), s.screenWidth, s.screenHeight);
  }
};

WebApp* g_app = nullptr;  // the page's one game

// The renderer starts once the page has decoded the atlas images, which it does while
// the game is being built. False (and the page told why) when it cannot draw.
bool StartRenderer(WebApp& app) {
  AtlasSet atlases;
  std::string error;
  auto renderer = std::make_unique<Renderer>();
  renderer->SetReporter(WebStore::ReportToConsole);
  if (!TakeAtlases(atlases, error) || !renderer->Init(atlases, error)) {
    TsShowError(("Three Spells cannot draw: " + error).c_str());
    return false;
  }
  app.renderer = std::move(renderer);
  return true;
}

// One animation frame; `timeMs` is the browser's frame time. False ends the loop.
EM_BOOL Frame(double timeMs, void*) {
  WebApp& app = *g_app;
  // Nothing runs before it can be seen: the game's clock starts with the first drawn frame.
  if (!app.renderer) {
    if (!TsImagesReady()) return EM_TRUE;
    if (!StartRenderer(app)) return EM_FALSE;
  }
  double now = timeMs / 1000.0;
  double dt =
      app.lastTime < 0 ? kFirstFrameSeconds : std::clamp(now - app.lastTime, 0.0, kMaxFrameSeconds);
  app.lastTime = now;

  Services& services = app.session->services();
  TsFitCanvas(&services.screenWidth, &services.screenHeight);
  app.session->engine().Frame(float(dt));

  const Scene& scene = app.session->scene();
  int w = services.screenWidth, h = services.screenHeight;
  app.renderer->Draw(scene, w, h, float(dt));
  app.renderer->BeginOverlay(w, h);
  app.adverts.Draw(*app.renderer, app.Letterbox(), app.Screen());
  app.renderer->EndOverlay();

  if (++app.framesDrawn == 1) TsMarkFirstFrame();
  if (app.framesDrawn == 2) app.audio.Open();
  return EM_TRUE;
}

// Throws SceneLoadError for a broken scene or string table.
void OpenSession(WebApp& app) {
  AppOptions options;
  char lang[8];
  TsLanguage(lang, sizeof lang);
  options.lang = lang;
  const std::string sceneFile = "content/GameScene.json";
  const std::string stringsFile = "content/strings/" + options.lang + ".json";
  std::string scene, strings;
  if (!TakeText(sceneFile, scene)) throw SceneLoadError(sceneFile + ": not loaded");
  StringTable table;
  if (TakeText(stringsFile, strings)) table = ParseStringTable(strings, stringsFile);
  app.session = std::make_unique<GameSession>(scene, sceneFile, std::move(table), options,
                                              *app.store, app.audio, app.adverts, app.input);
  app.hooks.Attach(
      app.session->engine(), app.adverts,
      [&app](const TouchEvent& e) {
        if (!app.adverts.HandleTouch(e, app.Letterbox(), app.Screen())) app.input.PushTouch(e);
      },
      [&app] { return app.Screen(); });
}

}  // namespace
}  // namespace ts

// Exceptions are caught only here (the link flags allow no other catcher): a scene that
// cannot be built shows its message on the page instead of a blank canvas.
extern "C" int TsStartGame() {
  try {
    ts::OpenSession(*ts::g_app);
    return 1;
  } catch (const std::exception& e) {
    ts::TsShowError((std::string("Three Spells cannot start: ") + e.what()).c_str());
    return 0;
  }
}

int main() {
  static ts::WebApp app;
  ts::g_app = &app;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = false;  // the game covers every pixel, so the page need not blend it
  attributes.stencil = false;
  attributes.antialias = false;
  // The renderer uses WebGL 2 itself and no extension; turning every one on costs time.
  attributes.enableExtensionsByDefault = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    ts::TsShowError("Three Spells needs WebGL 2, which this browser does not offer.");
    return 1;
  }
  emscripten_webgl_make_context_current(context);
  int w = 0, h = 0;
  ts::TsFitCanvas(&w, &h);
  app.store = std::make_unique<ts::WebStore>();
  if (!TsStartGame()) return 1;
  emscripten_request_animation_frame_loop(ts::Frame, nullptr);
  return 0;
}
