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
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/core/FixedStep.h"
#include "app/core/PlayRecorder.h"
#include "app/core/GameSession.h"
#include "app/core/Reach.h"
#include "app/core/RegisterGame.h"
#include "app/web/WebAudio.h"
#include "app/web/WebHooks.h"
#include "frontend/SettingsManager.h"
#include "platform/EngineComponents.h"
#include "platform/WebStore.h"
#include "render/Gl.h"
#include "render/HouseAdverts.h"
#include "render/PictureDetail.h"
#include "render/Renderer.h"

namespace ts {
namespace {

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

// The page's "no adverts" setting (web/shell.js): the web build's --no-ads.
EM_JS(int, TsNoAds, (), { return Module.tsNoAds ? 1 : 0; });
EM_JS(int, TsRecord, (), { return Module.tsRecord ? 1 : 0; });
EM_JS(void, TsRecordLine, (const char* line), { Module.tsRecording.push(UTF8ToString(line)); });

// The files the page fetched before the game started (web/shell.js), each handed over
// once. A text's bytes, copied into a buffer of the game's (malloc) with a NUL after them;
// null when the page has no such text.
EM_JS(char*, TsTakeText, (const char* name, int* size), {
  var key = UTF8ToString(name);
  var t = Module.tsFiles && Module.tsFiles[key];
  if (!(t instanceof Uint8Array)) return 0;
  Module.tsFiles[key] = null;
  var p = _malloc(t.length + 1);
  HEAPU8.set(t, p);
  HEAPU8[p + t.length] = 0;
  HEAP32[size >> 2] = t.length;
  return p;
});

// An image the page holds (web/shell.js: decoded by the browser, or drawn by the page, or
// the strips of one): its size, false when the page has none.
EM_JS(int, TsImageSize, (const char* name, int* width, int* height), {
  var size = Module.tsImageSize(UTF8ToString(name));
  if (!size) return 0;
  HEAP32[width >> 2] = size[0];
  HEAP32[height >> 2] = size[1];
  return 1;
});

// Fills a rectangle of level 0 of the bound texture from the same rectangle of that image
// (only its first channel for a grey texture).
EM_JS(void, TsFillRect, (const char* name, int x, int y, int width, int height, int grey), {
  Module.tsFillRect(GLctx, UTF8ToString(name), x, y, width, height, grey);
});

// Lets the page's image go.
EM_JS(void, TsDropImage, (const char* name), {
  Module.tsDropImage(UTF8ToString(name));
});

// Asks the page for another language's string table and glyphs; it calls
// ts_language_loaded once they are in its files.
EM_JS(void, TsFetchLanguage, (const char* language), {
  Module.tsSwitchLanguage(UTF8ToString(language));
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

// The WebGL 2 context of the page's canvas, current, as emscripten_webgl_create_context
// makes it but without the event-target machinery it brings along (0.6 KB of script after
// brotli); 0 when the browser gives none. The page has made the context already
// (web/shell.js): the attributes are its own, the rest the browser's defaults. No alpha:
// the game covers every pixel, so the page need not blend it. No extension is turned on:
// the renderer uses WebGL 2 itself and none.
EM_JS(int, TsMakeContext, (), {
  var canvas = document.querySelector("#canvas");
  var attributes = {alpha: false, stencil: false, antialias: false, majorVersion: 2};
  var handle = canvas ? GL.createContext(canvas, attributes) : 0;
  if (handle) GL.makeContextCurrent(handle);
  return handle;
});

// The UI program the page linked as it made the context (web/shell.js), its name and its
// shaders' in the game's GL tables, as glCreateProgram, glCreateShader and glLinkProgram
// would have left them; false when the page has none.
EM_JS(int, TsTakeUiProgram, (unsigned* names), {
  var objects = Module.tsUiProgram;
  Module.tsUiProgram = null;
  if (!objects) return 0;
  var program = objects[0];
  program.name = GL.getNewId(GL.programs);
  program.maxUniformLength = program.maxAttributeLength = program.maxUniformBlockNameLength = 0;
  program.uniformIdCounter = 1;
  program.uniformLocsById = 0;
  program.uniformSizeAndIdsByName = {};
  GL.programs[program.name] = program;
  HEAPU32[names >> 2] = program.name;
  for (var i = 1; i < 3; ++i) {
    var id = GL.getNewId(GL.shaders);
    GL.shaders[id] = objects[i];
    objects[i].shaderType = i == 1 ? "vs" : "fs";
    HEAPU32[(names >> 2) + i] = id;
  }
  return 1;
});

// The picture atlas's texture, made by the page as it made the context, at the size the
// build wrote into the page, as AtlasTexture::Make makes it, in the game's GL tables; 0
// when the page has none of this size. A software GPU spends many milliseconds on the
// storage of a texture this large, and every later command waits behind it.
EM_JS(GLuint, TsTakeAtlasTexture, (int width, int height), {
  var made = Module.tsAtlasTexture;
  Module.tsAtlasTexture = null;
  if (!made || made[1] != width || made[2] != height) return 0;
  var id = GL.getNewId(GL.textures);
  made[0].name = id;
  GL.textures[id] = made[0];
  return id;
});

// The game is opened through the page so that a scene that cannot be built shows its
// message there instead of a blank canvas. C++ catches nothing in the web build (a catch
// costs the script Emscripten's exception support, 1 KB): a throw reaches this script as
// the thrown object's address, and what every exception of the game says is read from it.
EM_JS(int, TsStartGame, (int part), {
  try {
    part ? _ts_open_session() : _ts_open_title();
    return 1;
  } catch (e) {
    if (typeof e != "number") throw e;
    if (Module.onFatal) Module.onFatal("Three Spells cannot start: " + UTF8ToString(_ts_thrown_what(e)));
    return 0;
  }
});
// clang-format on

bool TakeText(const std::string& name, std::string& out) {
  int size = 0;
  char* p = TsTakeText(name.c_str(), &size);
  if (!p) return false;
  out.assign(p, size_t(size));
  std::free(p);
  return true;
}

int MipLevels(int width, int height) {
  int levels = 1;
  while ((width | height) > 1) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    ++levels;
  }
  return levels;
}

// An atlas texture: made with the size its index gives, storage and all, so that the
// renderer can start (and the GPU compile its draws with it while idle) before the page
// has decoded the image, and filled from the image later, the rows the first frame draws
// from first. Mip levels, when it has them, are made after that, once every row is in.
struct AtlasTexture {
  AtlasTexture(std::string imageName, bool isGrey, bool withMipmaps)
      : image(std::move(imageName)), grey(isGrey), mipmaps(withMipmaps) {}

  std::string image;
  bool grey, mipmaps;
  int width = 0, height = 0;
  GLuint name = 0;
  bool defined = false;
  std::vector<uint8_t> rowFilled;

  // `made`, when not 0, is such a texture made already (the page's, TsTakeAtlasTexture).
  GLuint Make(int w, int h, GLuint made = 0) {
    width = w;
    height = h;
    if ((name = made)) return name;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexStorage2D(GL_TEXTURE_2D, mipmaps ? MipLevels(w, h) : 1, grey ? GL_R8 : GL_RGBA8, w, h);
    return name;
  }
  // Now that the page has the image: false with the reason when it is missing or not the
  // indexed size.
  bool Define(std::string& error) {
    int w = 0, h = 0;
    if (!TsImageSize(image.c_str(), &w, &h)) {
      error = image + ": not loaded";
      return false;
    }
    if (w != width || h != height) {
      error = image + ": is " + std::to_string(w) + "x" + std::to_string(h) + ", its index says " +
              std::to_string(width) + "x" + std::to_string(height);
      return false;
    }
    rowFilled.assign(size_t(h), 0);
    defined = true;
    return true;
  }
  // Uploads the rows of [y, y + rows) not uploaded yet.
  void FillRows(int y, int rows) {
    const int end = std::min(height, y + rows);
    for (y = std::max(0, y); y < end;) {
      if (rowFilled[size_t(y)]) {
        ++y;
        continue;
      }
      int run = y;
      while (run < end && !rowFilled[size_t(run)]) rowFilled[size_t(run++)] = 1;
      glBindTexture(GL_TEXTURE_2D, name);
      TsFillRect(image.c_str(), 0, y, width, run - y, grey);
      y = run;
    }
  }
  // One picture's rectangle for the first frame, with the texels around it that filtering
  // reaches, the rest of its rows left for FillMore: uploads from the decoded frame cost by
  // the pixel.
  void FillPicture(const AtlasEntry& e) {
    const int x0 = std::max(0, e.x - 2), y0 = std::max(0, e.y - 2);
    const int x1 = std::min(width, e.x + e.width + 2), y1 = std::min(height, e.y + e.height + 2);
    glBindTexture(GL_TEXTURE_2D, name);
    TsFillRect(image.c_str(), x0, y0, x1 - x0, y1 - y0, grey);
  }
  // The next `rows` rows still missing and, once every row is in, the mip levels (the
  // page's image is then let go). A band a frame keeps each frame's upload short: the whole
  // picture atlas took tens of milliseconds of the main thread in one go.
  void FillMore(int rows) {
    if (complete) return;
    FillRows(nextRow, rows);
    nextRow += rows;
    if (nextRow < height) return;
    complete = true;
    TsDropImage(image.c_str());
    if (!mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, name);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  void FillRest() { FillMore(height); }
  bool complete = false;
  int nextRow = 0;  // every row above it is in
};

// Uploads the atlas rows of the pictures the adverts draw, drawing nothing.
class PictureRows : public Canvas {
 public:
  PictureRows(const PictureIndex& index, AtlasTexture& atlas) : m_index(index), m_atlas(atlas) {}
  void FillRect(const Rect&, Color) override {}
  bool DrawPicture(const Rect&, const std::string& key, Color) override {
    auto it = m_index.entries.find(key);
    if (it == m_index.entries.end()) return false;
    m_atlas.FillPicture(it->second);
    return true;
  }
  void DrawText(const Rect&, const std::string&, float, Color, TextAlign) override {}

 private:
  const PictureIndex& m_index;
  AtlasTexture& m_atlas;
};

// The picture index from the site.
bool TakePictureIndex(PictureIndex& out, std::string& error) {
  std::string text;
  const std::string file = "assets/pictures.csv";
  if (!TakeText(file, text)) {
    error = file + ": not loaded";
    return false;
  }
  return ParsePictureIndex(text, file, out, error);
}

std::string PageLanguage() {
  char lang[8];
  TsLanguage(lang, sizeof lang);
  return lang;
}

struct WebApp {
  std::unique_ptr<WebStore> store;  // made with the game, after the title
  std::unique_ptr<WebStore> settings;  // apart from the saved game
  std::unique_ptr<PlayRecorder> recorder;  // with "?record" in the address
  Input input;
  // Sound opens after the first frame is on screen: making the clips takes a moment, and
  // the browser holds sound back until the first touch anyway.
  WebAudio audio{WebStore::ReportToConsole};
  HouseAdverts adverts{TsNoAds() != 0};
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<GameSession> session;
  WebHooks hooks;
  // The page fetched the string table of this language only.
  std::string language = PageLanguage();
  AtlasTexture pictures{"pictures.image", false, true};
  std::unique_ptr<AtlasTexture> glyphs = std::make_unique<AtlasTexture>("glyphs.image", true, false);
  FixedStep clock;
  double lastTime = -1;
  long framesDrawn = 0;
  bool started = false;  // built, stepped once, its frames asked for
  // The title alone, shown as the first frame while the whole game is still to be read
  // and built (at the next animation frame, once the title is on screen), with the house
  // banners the game shows over it.
  std::unique_ptr<Scene> title;
  Services titleServices;
  StringTable strings;  // read for the title, then the game's
  std::unique_ptr<BannerView> titleBanners[2];
  bool titleShown = false;

  // What is on screen: the title until the game is built.
  const Scene& Shown() const { return title ? *title : session->scene(); }
  const Services& ShownServices() const { return title ? titleServices : session->services(); }
  Rect Screen() const {
    const Services& s = ShownServices();
    return {0, 0, float(s.screenWidth), float(s.screenHeight)};
  }
  Rect Letterbox() const {
    const Services& s = ShownServices();
    return Renderer::UiArea(Shown(), s.screenWidth, s.screenHeight);
  }

  // Before the first frame: the pictures it draws, the shown UI's and the adverts', each
  // its own rectangle, which for the title are a small part of the atlas (every row follows
  // a band a frame, all of it in before the title's buttons show). A 3D view may show any
  // picture as a texture: then all rows.
  void FillFirstFramePictures() {
    const Scene& scene = Shown();
    if (scene.ActiveView()) return pictures.FillRest();
    const PictureIndex& index = renderer->pictures();
    PictureRows rows(index, pictures);
    adverts.Draw(rows, Letterbox(), Screen());
    for (UIElement* ui : scene.ComponentsOf<UIElement>()) {
      AtlasEntry e;
      if (ui->picture && ui->gameObject()->activeInHierarchy() &&
          PictureEntry(*ui->picture, index, e))
        pictures.FillPicture(e);
    }
  }
};

WebApp* g_app = nullptr;  // the page's one game

// About 1 MB of the picture atlas a frame: all of it within a quarter of a second.
constexpr int kPictureRowsPerFrame = 128;

void ShowDrawError(const std::string& error) {
  TsShowError(("Three Spells cannot draw: " + error).c_str());
}

// The renderer starts before the game is built, on atlas textures still empty, before the
// page has drawn the glyphs: their index comes with their image, and until then the
// renderer has a one-pixel glyph texture of the same kind. Its shaders compile in the
// browser's GPU process while the game is built (CompleteRenderer looks at them then).
// False (and the page told why) when it cannot draw.
bool StartRenderer(WebApp& app) {
  AtlasSet atlases;
  std::string error;
  if (!TakePictureIndex(atlases.pictures, error)) {
    ShowDrawError(error);
    return false;
  }
  const int w = atlases.pictures.width, h = atlases.pictures.height;
  atlases.pictureTexture = app.pictures.Make(w, h, TsTakeAtlasTexture(w, h));
  atlases.glyphTexture = app.glyphs->Make(1, 1);
  app.renderer = std::make_unique<Renderer>();
  app.renderer->SetReporter(WebStore::ReportToConsole);
  unsigned ui[3] = {};
  TsTakeUiProgram(ui);
  app.renderer->Begin(atlases, {ui[0], ui[1], ui[2]});
  return true;
}

bool CompleteRenderer(WebApp& app) {
  std::string error;
  if (app.renderer->Complete(error)) return true;
  ShowDrawError(error);
  return false;
}

// Once the page has decoded the picture atlas and drawn the glyphs: the glyph index and
// texture, the whole glyph atlas. False (and the page told why) when an index is broken
// or an image does not fit its index.
bool DefineAtlases(WebApp& app) {
  std::string error, glyphs;
  const std::string glyphsFile = "glyphs.csv";
  FontIndex font;
  if (!TakeText(glyphsFile, glyphs)) error = glyphsFile + ": not loaded";
  const bool ok = error.empty() && ParseFontIndex(glyphs, glyphsFile, font, error);
  if (ok) {
    const int w = font.width, h = font.height;
    app.renderer->SetGlyphs(std::move(font), app.glyphs->Make(w, h));
  }
  if (!ok || !app.pictures.Define(error) || !app.glyphs->Define(error)) {
    ShowDrawError(error);
    return false;
  }
  app.glyphs->FillRest();
  return true;
}

void Step(WebApp& app) {
  app.session->engine().Frame(float(FixedStep::kStep));
  if (app.recorder) app.recorder->AfterFrame();
}

// The game's first step, taken as soon as it is built, in the animation frame after the
// title's; that frame then draws it.
void FirstStep(WebApp& app) {
  Services& services = app.session->services();
  TsFitCanvas(&services.screenWidth, &services.screenHeight);
  Step(app);
}

// The atlases, once the page has them, with the pictures of the first frame: they go up as
// soon as the title is built, before that frame is due, so that it only draws. False (the
// game stopped, the page told why) when an atlas is broken.
bool UploadAtlases(WebApp& app) {
  const bool drawing = app.started || app.title;
  if (!drawing || app.pictures.defined || !TsImagesReady()) return drawing;
  if (!DefineAtlases(app)) {
    app.started = false;
    app.title.reset();
    return false;
  }
  app.FillFirstFramePictures();
  // Handed to the GPU now, not with the first frame.
  glFlush();
  return true;
}

// What is on screen (the title or the game) with the adverts over it.
void DrawShown(WebApp& app, int width, int height, float dt) {
  app.renderer->Draw(app.Shown(), width, height, dt);
  app.renderer->BeginOverlay(width, height);
  app.adverts.Draw(*app.renderer, app.Letterbox(), app.Screen());
  app.renderer->EndOverlay();
}

// The title, drawn as the first frame; the frame after it, when it is on screen, builds
// the game and takes its first step. False when it cannot start (the page says why).
bool TitleFrame(WebApp& app) {
  if (!app.titleShown) {
    Services& s = app.titleServices;
    TsFitCanvas(&s.screenWidth, &s.screenHeight);
    DrawShown(app, s.screenWidth, s.screenHeight, float(FixedStep::kStep));
    app.titleShown = true;
    ++app.framesDrawn;
    TsMarkFirstFrame();
    return true;
  }
  // The game shows its own banners from its first step.
  app.title.reset();
  for (auto& banner : app.titleBanners) banner.reset();
  if (!TsStartGame(1)) return false;
  FirstStep(app);
  app.started = true;
  return true;
}

// One animation frame; `timeMs` is the browser's frame time. False ends the loop.
EM_BOOL Frame(double timeMs, void*) {
  WebApp& app = *g_app;
  if (!app.started && !app.title) return EM_FALSE;  // it could not start, and the page says why
  // Nothing runs before it can be seen: the game's clock starts with the first drawn frame.
  if (!app.pictures.defined) {
    if (!TsImagesReady()) return EM_TRUE;
    if (!UploadAtlases(app)) return EM_FALSE;
  }
  if (app.title) {
    const bool first = !app.titleShown;
    if (!TitleFrame(app)) return EM_FALSE;
    if (first) return EM_TRUE;
  }
  // Stepped as the runner steps it, drawn at the display's rate; the first frame is one
  // step, taken as the game was built (FirstStep). A tab back from the background (no
  // animation frames there) resumes where it was: the step's cap holds a long gap to 1/15 s.
  double now = timeMs / 1000.0;
  const bool first = app.lastTime < 0;
  const int steps = first ? 0 : app.clock.Advance(now - app.lastTime);
  app.lastTime = now;
  const float dt = first ? FixedStep::kStep : float(steps * FixedStep::kStep);

  Services& services = app.session->services();
  TsFitCanvas(&services.screenWidth, &services.screenHeight);
  for (int i = 0; i < steps; ++i) Step(app);

  const Scene& scene = app.session->scene();
  int w = services.screenWidth, h = services.screenHeight;
  app.renderer->SetTouches(app.session->engine().held(), app.session->engine().framePresses());
  std::vector<Rect> outlines;
  if (services.showTouchable)
    for (const Outline& o :
         TouchableOutlines(scene, [&app](Vector2 p) { return app.hooks.AdvertAt(p); }))
      outlines.push_back(o.screen);
  app.renderer->SetOutlines(std::move(outlines));
  DrawShown(app, w, h, dt);

  // Not with the title's frame, the first: the rest of the picture atlas would hold its
  // presentation.
  app.pictures.FillMore(kPictureRowsPerFrame);
  if (++app.framesDrawn == 3) app.audio.Open();
  return EM_TRUE;
}

// The browser's software GPU (SwiftShader, as in the benchmark's headless Chromium)
// compiles the code of a draw when it first runs a draw of that program, state and kind of
// texture, and the first frame shows only once its draws have run. Drawn before the first
// frame is due (Renderer::Prime), with the atlas textures themselves (a stand-in of the same
// kind replaced later has the code compiled again), that code is compiled while the title is
// built. The fence has the browser hand the draws to the GPU now rather than with the
// first frame.
void WarmUp(WebApp& app) {
  int w = 0, h = 0;
  TsFitCanvas(&w, &h);
  app.renderer->Prime(w, h);
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  glDeleteSync(fence);
}

// The title, built from its own small file (the build writes it from the scene file) and
// drawn as the first frame while the whole scene is still to be read and built, in the
// language and text size of the saved settings. Throws SceneLoadError for a broken title
// or string table.
void OpenTitle(WebApp& app) {
  const std::string stringsFile = "content/strings/" + app.language + ".json";
  const std::string titleFile = "content/Title.json";
  std::string strings, title;
  if (TakeText(stringsFile, strings)) app.strings = ParseStringTable(strings, stringsFile);
  if (!TakeText(titleFile, title)) throw SceneLoadError(titleFile + ": not loaded");
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  SceneLoader loader(registry, app.strings);
  loader.LoadText(title, titleFile);
  Services& s = app.titleServices;
  TsFitCanvas(&s.screenWidth, &s.screenHeight);
  SettingsManager::Apply(*app.settings, SettingsManager::kLargeText, s);
  app.title = loader.Build(s);
  app.titleBanners[0] = app.adverts.CreateBanner("", BannerPosition::Top);
  app.titleBanners[1] = app.adverts.CreateBanner("", BannerPosition::Bottom);
  for (auto& banner : app.titleBanners) banner->Load(AdRequest{});
}

// The game, once the title is on screen. Throws SceneLoadError for a broken scene.
void OpenSession(WebApp& app) {
  AppOptions options;
  options.lang = app.language;
  const std::string sceneFile = "content/GameScene.json";
  std::string scene;
  if (!TakeText(sceneFile, scene)) throw SceneLoadError(sceneFile + ": not loaded");
  app.store = std::make_unique<WebStore>();
  app.session = std::make_unique<GameSession>(scene, sceneFile, std::move(app.strings), options,
                                              *app.store, app.audio, app.adverts, app.input);
  app.session->services().settings = app.settings.get();
  // Another language comes from the page, which fetches its table and draws its glyphs
  // first: the switch happens once they are in.
  app.session->SetStringSource([](const std::string& language, StringTable& out, std::string& error) {
    const std::string file = "content/strings/" + language + ".json";
    std::string text;
    if (!TakeText(file, text)) {
      error = file + ": not loaded";
      return false;
    }
    out = ParseStringTable(text, file);
    return true;
  });
  app.session->services().switchLanguage = [](const std::string& language) {
    TsFetchLanguage(language.c_str());
  };
  app.session->onLanguage = [&app](const std::string& language) {
    app.language = language;
    std::string csv, error;
    AtlasSet set;
    if (!TakeText("glyphs.csv", csv) || !ParseFontIndex(csv, "glyphs.csv", set.font, error))
      return WebStore::ReportToConsole("glyphs of '" + language + "': " + error);
    auto glyphs = std::make_unique<AtlasTexture>("glyphs.image", true, false);
    set.glyphTexture = glyphs->Make(set.font.width, set.font.height);
    if (!glyphs->Define(error)) return WebStore::ReportToConsole(error);
    glyphs->FillRest();
    app.renderer->ReplaceGlyphs(set);
    app.glyphs = std::move(glyphs);
  };
  if (TsRecord()) {
    app.recorder = std::make_unique<PlayRecorder>(
        [](const std::string& line) { TsRecordLine(line.c_str()); },
        [&app]() -> Scene& { return app.session->scene(); });
    app.recorder->Begin(*app.store, "# A session of three-spells in the browser, recorded: "
                                    "three-spells --headless --script FILE plays it back.\n"
                                    "# language " + app.language);
    // A house interstitial is ready at once; the runner's only when a script says so.
    if (TsNoAds() == 0) app.recorder->Command("advert load", 1);
    app.input.SetObserver(app.recorder.get());
  }
  app.hooks.Attach(
      app.session->engine(), app.adverts,
      [&app](const TouchEvent& e) {
        const bool closing = app.adverts.closing();
        if (!app.adverts.HandleTouch(e, app.Letterbox(), app.Screen())) return app.input.PushTouch(e);
        if (!closing && app.adverts.closing() && app.recorder) app.recorder->Command("advert close");
      },
      [&app] { return app.Screen(); });
}

// The rest of the start, once the page has its context.
void Start() {
  WebApp& app = *g_app;
  // Asked for first: a frame due while the game is built then runs as soon as it is,
  // where one asked for afterwards would wait for the display's next frame.
  emscripten_request_animation_frame_loop(Frame, nullptr);
  app.settings = std::make_unique<WebStore>(WebStore::ReportToConsole, "three-spells.settings");
  if (!StartRenderer(app)) return;
  // The page has linked the UI program by now (web/shell.js): the renderer is complete at
  // once, and the GPU compiles the title's draws while the title is built.
  if (!CompleteRenderer(app)) return;
  WarmUp(app);
  if (!TsStartGame(0)) return;
  UploadAtlases(app);
}

}  // namespace
}  // namespace ts

// Called by TsStartGame, which catches what OpenTitle and OpenSession throw.
extern "C" EMSCRIPTEN_KEEPALIVE void ts_open_title() { ts::OpenTitle(*ts::g_app); }
extern "C" EMSCRIPTEN_KEEPALIVE void ts_open_session() { ts::OpenSession(*ts::g_app); }

// The message of a thrown exception, from the address the page caught: the game throws
// only exceptions of the standard library's (single-inheritance) std::exception family,
// which begin with their std::exception part.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ts_thrown_what(void* thrown) {
  return static_cast<const std::exception*>(thrown)->what();
}

// The page has decoded the pictures and drawn the glyphs.
extern "C" EMSCRIPTEN_KEEPALIVE void ts_images_ready() { ts::UploadAtlases(*ts::g_app); }

// The page has the other language's string table and glyphs (tsSwitchLanguage).
// What it throws, the page catches (web/shell.js).
extern "C" EMSCRIPTEN_KEEPALIVE void ts_language_loaded(const char* language) {
  std::string error;
  if (!ts::g_app->session->SwitchLanguage(language, error))
    ts::WebStore::ReportToConsole("language: " + error);
}

int main() {
  static ts::WebApp app;
  ts::g_app = &app;
  // The backing store gets its size before the context: a resize would make the context
  // allocate its drawing buffer again.
  int w = 0, h = 0;
  ts::TsFitCanvas(&w, &h);
  if (ts::TsMakeContext() <= 0) {
    ts::TsShowError("Three Spells needs WebGL 2, which this browser does not offer.");
    return 1;
  }
  ts::Start();
  return 0;
}
