#include "app/desktop/Desktop.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "app/core/BackKey.h"
#include "app/core/FixedStep.h"
#include "app/core/GameSession.h"
#include "app/core/HostSession.h"
#include "app/core/Reach.h"
#include "app/core/ScriptRunner.h"
#include "platform/EngineComponents.h"
#include "platform/Picking.h"
#include "platform/SceneLoader.h"
#include "render/Gl.h"
#include "render/HouseAdverts.h"
#include "render/AlsaAudio.h"
#include "render/PictureDetail.h"
#include "render/PngIo.h"
#include "render/Renderer.h"

namespace ts {

namespace {

volatile std::sig_atomic_t g_closeRequested = 0;

// Mouse movement in pixels to the "Mouse X" / "Mouse Y" axes.
constexpr float kMouseAxisScale = 0.1f;

std::string FindAssets() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::exists(beside / "pictures.csv", ec)) return beside.string();
  }
  return TS_ASSET_DIR;
}

bool KeyFromGlfw(int key, Key& out) {
  switch (key) {
    case GLFW_KEY_ESCAPE:
      out = Key::Escape;
      return true;
    case GLFW_KEY_ENTER:
      out = Key::Enter;
      return true;
    case GLFW_KEY_SPACE:
      out = Key::Space;
      return true;
    case GLFW_KEY_BACKSPACE:
      out = Key::Backspace;
      return true;
    case GLFW_KEY_END:
      out = Key::End;
      return true;
    case GLFW_KEY_LEFT_SHIFT:
      out = Key::LeftShift;
      return true;
    case GLFW_KEY_RIGHT_SHIFT:
      out = Key::RightShift;
      return true;
    case GLFW_KEY_LEFT_CONTROL:
      out = Key::LeftControl;
      return true;
    case GLFW_KEY_RIGHT_CONTROL:
      out = Key::RightControl;
      return true;
    case GLFW_KEY_LEFT:
      out = Key::Left;
      return true;
    case GLFW_KEY_RIGHT:
      out = Key::Right;
      return true;
    case GLFW_KEY_UP:
      out = Key::Up;
      return true;
    case GLFW_KEY_DOWN:
      out = Key::Down;
      return true;
    case GLFW_KEY_A:
      out = Key::A;
      return true;
    case GLFW_KEY_D:
      out = Key::D;
      return true;
    case GLFW_KEY_E:
      out = Key::E;
      return true;
    case GLFW_KEY_Q:
      out = Key::Q;
      return true;
    case GLFW_KEY_S:
      out = Key::S;
      return true;
    case GLFW_KEY_W:
      out = Key::W;
      return true;
    case GLFW_KEY_H:
      out = Key::H;
      return true;
    case GLFW_KEY_M:
      out = Key::M;
      return true;
    default:
      if (key >= GLFW_KEY_1 && key <= GLFW_KEY_6) {
        out = Key(int(Key::Digit1) + key - GLFW_KEY_1);
        return true;
      }
      return false;
  }
}

// The game in a window: the session, its services and the drawing of each frame. Also
// the script runner's host, so a script can play in the window and end in a screenshot.
class DesktopApp : public RunnerHost {
 public:
  explicit DesktopApp(const AppOptions& options) : m_options(options) {}
  ~DesktopApp() override {
    m_host.reset();
    m_renderer.reset();
    if (m_window) glfwDestroyWindow(m_window);
    glfwTerminate();
  }

  bool Open(std::string& error);
  int Play();
  int RunScript();

  Engine& GameEngine() override { return m_host->engine(); }
  void Frame(float dt) override;
  void Restart() override;
  void ScreenSize(int& width, int& height) override {
    width = m_fbWidth;
    height = m_fbHeight;
  }
  void Recorded(const std::string& line, int frames) override {
    if (PlayRecorder* r = m_host->recorder()) r->Command(line, frames);
  }
  void Failed(const std::string& message) {
    if (m_host) m_host->Failed(message);
  }
  // The same test as a mouse press meets in Touch: the house adverts take it first.
  std::string AdvertAt(Vector2 screen) override {
    if (m_adverts.showing()) return "the interstitial advert";
    Rect letterbox = Renderer::UiArea(m_host->session().scene(), m_fbWidth, m_fbHeight);
    if (m_adverts.bannerShown(BannerPosition::Top) &&
        m_adverts.BannerRect(BannerPosition::Top, letterbox).Contains(screen))
      return "the top banner";
    if (m_adverts.bannerShown(BannerPosition::Bottom) &&
        m_adverts.BannerRect(BannerPosition::Bottom, letterbox).Contains(screen))
      return "the bottom banner";
    return {};
  }
  int BannersShown() override { return m_adverts.bannersShown(); }

 private:
  void UpdateScreenSize();
  void Draw(float dt);
  // One game step: the keyboard and mouse axes, then the engine.
  void Step(float dt);
  void Touch(TouchEvent::Kind kind);
  void Key(int key, int action);

  AppOptions m_options;
  GLFWwindow* m_window = nullptr;
  std::unique_ptr<Renderer> m_renderer;
  std::unique_ptr<AlsaAudio> m_audio;
  // Sound opens after the first frames, which then share the processor with neither the
  // output's opening nor the clips' making; the title plays nothing before its buttons show.
  static constexpr long kFramesBeforeSound = 3;
  long m_framesShown = 0;
  HouseAdverts m_adverts{m_options.noAds};
  Input m_input;
  std::unique_ptr<HostSession> m_host;
  int m_fbWidth = 0, m_fbHeight = 0;
  double m_cursorX = 0, m_cursorY = 0;
  bool m_haveCursor = false;
  bool m_cursorLocked = false;
};

bool DesktopApp::Open(std::string& error) {
  m_audio = std::make_unique<AlsaAudio>();
  m_host = std::make_unique<HostSession>(m_options, *m_audio, m_adverts, m_input, std::cout);
  UpdateScreenSize();

  // The scene and the atlas indexes tell how much of the picture atlas a window of this
  // size shows; that much decodes while the window opens, never the whole atlas at once.
  // A window that halves the pictures keeps each in a texture of its own, made as it first
  // shows: only those of the first screen are read now (at full detail, being few).
  auto set = std::make_unique<AtlasSet>();
  const std::string assets = FindAssets();
  const std::string language = m_host->session().language();
  if (!LoadAtlasIndexes(assets, language, *set, error)) return false;
  const Rect area =
      Renderer::UiArea(m_host->session().scene(), m_options.windowWidth, m_options.windowHeight);
  const int level = AtlasLevelForScale(UiScale(area));
  std::vector<AtlasEntry> detail;
  for (const PictureNeed& n :
       UiPictureNeeds(m_host->session().scene(), set->pictures, level, area, true))
    detail.push_back(n.entry);
  std::string atlasError;
  auto atlases = std::async(std::launch::async, [&] {
    return LoadAtlasImages(assets, language, level, std::move(detail), *set, atlasError, true);
  });

  glfwSetErrorCallback([](int, const char* text) { std::fprintf(stderr, "glfw: %s\n", text); });
  if (!glfwInit()) {
    error = "cannot start GLFW (no display?)";
    return false;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  m_window = glfwCreateWindow(m_options.windowWidth, m_options.windowHeight, "Three Spells",
                              nullptr, nullptr);
  if (!m_window) {
    error = "cannot open a window with OpenGL ES 3.0";
    return false;
  }
  glfwMakeContextCurrent(m_window);
  // Scripts run as fast as they can; play follows the display.
  glfwSwapInterval(m_options.script.empty() ? 1 : 0);
  glfwSetWindowUserPointer(m_window, this);
  glfwSetMouseButtonCallback(m_window, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    DesktopApp* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(w));
    app->Touch(action == GLFW_PRESS ? TouchEvent::Kind::Press : TouchEvent::Kind::Release);
  });
  glfwSetKeyCallback(m_window, [](GLFWwindow* w, int key, int, int action, int) {
    static_cast<DesktopApp*>(glfwGetWindowUserPointer(w))->Key(key, action);
  });
  glfwSetWindowIconifyCallback(m_window, [](GLFWwindow* w, int iconified) {
    DesktopApp* app = static_cast<DesktopApp*>(glfwGetWindowUserPointer(w));
    if (app->m_audio) app->m_audio->SetMuted(iconified == GLFW_TRUE);
  });
  UpdateScreenSize();

  if (!atlases.get()) {
    error = atlasError;
    return false;
  }
  m_renderer = std::make_unique<Renderer>();
  // A language switched in the settings draws from that language's glyph atlas.
  m_host->onLanguage = [this, assets](const std::string& language) {
    AtlasSet glyphs;
    std::string why;
    if (!m_renderer) return;
    if (LoadGlyphAtlas(assets, language, m_renderer->glyphsHalved(), glyphs, why))
      m_renderer->ReplaceGlyphs(glyphs);
    else
      m_host->session().services().ReportOnce("text of '" + language + "': " + why);
  };
  return m_renderer->Init(*set, error);
}

void DesktopApp::UpdateScreenSize() {
  if (!m_window) return;
  glfwGetFramebufferSize(m_window, &m_fbWidth, &m_fbHeight);
  if (!m_host) return;
  Services& s = m_host->session().services();
  // An iconified window has no size; the game keeps the last one.
  if (m_fbWidth > 0 && m_fbHeight > 0) {
    s.screenWidth = m_fbWidth;
    s.screenHeight = m_fbHeight;
  }
}

void DesktopApp::Touch(TouchEvent::Kind kind) {
  if (!m_host) return;
  // The cursor is in window coordinates; the game works in framebuffer pixels, which
  // differ on high-density screens.
  double x, y;
  glfwGetCursorPos(m_window, &x, &y);
  int ww, wh;
  glfwGetWindowSize(m_window, &ww, &wh);
  UpdateScreenSize();
  if (ww <= 0 || wh <= 0) return;
  TouchEvent e{kind, {float(x * m_fbWidth / ww), float(y * m_fbHeight / wh)}};
  Rect screen{0, 0, float(m_fbWidth), float(m_fbHeight)};
  Rect letterbox = Renderer::UiArea(m_host->session().scene(), m_fbWidth, m_fbHeight);
  const bool closing = m_adverts.closing();
  if (m_adverts.HandleTouch(e, letterbox, screen)) {
    if (!closing && m_adverts.closing())
      if (PlayRecorder* r = m_host->recorder()) r->Command("advert close");
    return;
  }
  m_input.PushTouch(e);
}

void DesktopApp::Key(int key, int action) {
  if (action == GLFW_REPEAT || !m_host) return;
  ts::Key k;
  if (!KeyFromGlfw(key, k)) return;
  bool down = action == GLFW_PRESS;
  m_input.SetKey(k, down);
  if (down && !m_adverts.showing())
    PressKeyControl(m_host->session().scene(), k,
                    [this](const TouchEvent& e) { m_input.PushTouch(e); });
}

void DesktopApp::Draw(float dt) {
  if (m_fbWidth <= 0 || m_fbHeight <= 0) return;
  Scene& scene = m_host->session().scene();
  std::vector<Rect> outlines;
  if (scene.services().showTouchable)
    for (const Outline& o : TouchableOutlines(scene, [this](Vector2 p) { return AdvertAt(p); }))
      outlines.push_back(o.screen);
  m_renderer->SetOutlines(std::move(outlines));
  m_renderer->Draw(scene, m_fbWidth, m_fbHeight, dt);
  m_renderer->BeginOverlay(m_fbWidth, m_fbHeight);
  m_adverts.Draw(*m_renderer, Renderer::UiArea(scene, m_fbWidth, m_fbHeight),
                 {0, 0, float(m_fbWidth), float(m_fbHeight)});
  m_renderer->EndOverlay();
}

void DesktopApp::Frame(float dt) {
  glfwPollEvents();
  UpdateScreenSize();
  Step(dt);
  Draw(dt);
  glfwSwapBuffers(m_window);
  if (++m_framesShown == kFramesBeforeSound) m_audio->Start();
}

void DesktopApp::Step(float dt) {
  // Keyboard axes are held values; the mouse axes move only while the cursor is locked.
  auto held = [&](ts::Key a, ts::Key b) { return m_input.GetKey(a) || m_input.GetKey(b); };
  m_input.SetAxis("Horizontal", float(held(Key::D, Key::Right)) - float(held(Key::A, Key::Left)));
  m_input.SetAxis("Vertical", float(held(Key::W, Key::Up)) - float(held(Key::S, Key::Down)));
  double cx, cy;
  glfwGetCursorPos(m_window, &cx, &cy);
  if (m_haveCursor && m_cursorLocked) {
    m_input.SetAxis("Mouse X", float(cx - m_cursorX) * kMouseAxisScale);
    m_input.SetAxis("Mouse Y", float(m_cursorY - cy) * kMouseAxisScale);
  }
  m_cursorX = cx;
  m_cursorY = cy;
  m_haveCursor = true;

  m_host->engine().Frame(dt);
  m_host->AfterFrame();

  if (m_input.cursorLocked != m_cursorLocked) {
    m_cursorLocked = m_input.cursorLocked;
    glfwSetInputMode(m_window, GLFW_CURSOR,
                     m_cursorLocked ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
  }
  m_renderer->SetTouches(m_host->engine().held(), m_host->engine().framePresses());
}

void DesktopApp::Restart() {
  m_host->Restart();
  // The old scene's blocks, freed as the new one was built, go back to the system rather
  // than stay in the heap for the driver's next allocations to land beside.
  malloc_trim(0);
  UpdateScreenSize();
}

int DesktopApp::Play() {
  // Kept beside the save while the game runs, so that a game that ends on an error
  // leaves the session that led to it; removed when the window closes normally.
  if (m_options.record.empty() && !UsesMemoryStore(m_options)) {
    const std::string save = m_options.store.empty() ? DefaultSavePath() : m_options.store;
    const std::string path =
        (std::filesystem::path(save).parent_path() / "last-session.txt").string();
    std::string error;
    if (!m_host->StartRecording(path, true, error)) std::cerr << "three-spells: " << error << "\n";
  }
  // Drawn at the display's rate, stepped at the runner's: late frames run several steps,
  // frames faster than 60 Hz sometimes none.
  FixedStep clock;
  auto last = std::chrono::steady_clock::now();
  // Ctrl-C in a terminal and a session's end close the game as the window's close box does.
  g_closeRequested = 0;
  std::signal(SIGINT, [](int) { g_closeRequested = 1; });
  std::signal(SIGTERM, [](int) { g_closeRequested = 1; });
  while (!glfwWindowShouldClose(m_window) && !g_closeRequested) {
    glfwPollEvents();
    UpdateScreenSize();
    auto now = std::chrono::steady_clock::now();
    const int steps = clock.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < steps; ++i) Step(float(FixedStep::kStep));
    Draw(float(steps * FixedStep::kStep));
    glfwSwapBuffers(m_window);
    if (++m_framesShown == kFramesBeforeSound) m_audio->Start();
    if (glfwGetWindowAttrib(m_window, GLFW_ICONIFIED)) glfwWaitEventsTimeout(0.1);
  }
  // Every step has saved already; closing the window just stops.
  return 0;
}

int DesktopApp::RunScript() {
  ScriptRunner runner(m_options.script, *this, std::cout, std::cerr);
  int code = runner.Run();
  if (!m_options.screenshot.empty()) {
    // Draw the state the script ended in once more and read it back before it is shown.
    UpdateScreenSize();
    Draw(0);
    Image shot;
    m_renderer->ReadPixels(m_fbWidth, m_fbHeight, shot);
    std::string error;
    if (!WritePng(m_options.screenshot, shot, error)) {
      std::cerr << "three-spells: " << error << "\n";
      return code == 0 ? 3 : code;
    }
    glfwSwapBuffers(m_window);
  }
  return code;
}

}  // namespace

int RunDesktop(const AppOptions& options) {
  // Blocks from 32 KiB up (decoded images, the driver's buffers, the blocks a software GL
  // driver takes and frees as it draws) are mapped on their own and go back to the system
  // when freed. Left to itself the allocator raises this bar to the largest block freed so
  // far, and the next ones then stay in the heap for good; and blocks freed between blocks
  // that stay let the heap grow past what any moment holds.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024);
  DesktopApp app(options);
  std::string error;
  try {
    if (!app.Open(error)) {
      std::cerr << "three-spells: " << error << "\n";
      return 3;
    }
    return options.script.empty() ? app.Play() : app.RunScript();
  } catch (const SceneLoadError& e) {
    std::cerr << "three-spells: cannot load the scene: " << e.what() << "\n";
    app.Failed(std::string("cannot load the scene: ") + e.what());
    return 3;
  } catch (const std::exception& e) {
    std::cerr << "three-spells: " << e.what() << "\n";
    app.Failed(e.what());
    return 3;
  }
}

}  // namespace ts
