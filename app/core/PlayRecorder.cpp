#include "app/core/PlayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "app/core/Reach.h"
#include "core/SavedKeys.h"
#include "platform/NumberText.h"
#include "platform/Picking.h"
#include "platform/Scene.h"
#include "platform/Store.h"

namespace ts {

namespace {
// The open recording, for a signal handler: its file, the frames run since the last
// line, and its path to tell the player.
int g_fatalFd = -1;
volatile long g_unwrittenFrames = 0;
char g_fatalPath[512] = "";

size_t AppendNumber(char* out, size_t n, size_t cap, long v) {
  char digits[24];
  int d = 0;
  do {
    digits[d++] = char('0' + v % 10);
    v /= 10;
  } while (v > 0 && d < 23);
  while (d > 0 && n < cap) out[n++] = digits[--d];
  return n;
}

size_t AppendText(char* out, size_t n, size_t cap, const char* text) {
  while (*text && n < cap) out[n++] = *text++;
  return n;
}

// The shortest text that reads back as the same float: the replay stores exactly it.
std::string Num(float v) { return FormatFloat(v); }
}  // namespace

PlayRecorder::PlayRecorder(int fd, Callback<Scene&()> scene)
    : m_fd(fd), m_scene(std::move(scene)) {
  std::fill(std::begin(m_keysDown), std::end(m_keysDown), kUp);
  g_fatalFd = fd;
}

PlayRecorder::PlayRecorder(Callback<void(const std::string&)> sink,
                           Callback<Scene&()> scene)
    : m_sink(std::move(sink)), m_scene(std::move(scene)) {
  std::fill(std::begin(m_keysDown), std::end(m_keysDown), kUp);
}

PlayRecorder::~PlayRecorder() {
#ifndef __EMSCRIPTEN__  // the page records only to its sink
  if (m_fd < 0) return;
  if (g_fatalFd == m_fd) g_fatalFd = -1;
  ::close(m_fd);
#endif
}

std::unique_ptr<PlayRecorder> PlayRecorder::Create(const std::string& path,
                                                   Callback<Scene&()> scene,
                                                   std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  const size_t n = std::min(path.size(), sizeof g_fatalPath - 1);
  std::memcpy(g_fatalPath, path.data(), n);
  g_fatalPath[n] = '\0';
  return std::make_unique<PlayRecorder>(fd, std::move(scene));
}

void PlayRecorder::Write(const std::string& line) {
  if (m_sink) return m_sink(line);
#ifndef __EMSCRIPTEN__
  std::string text = line + "\n";
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(m_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a recording that cannot be written never stops the game
    p += n;
    left -= size_t(n);
  }
#endif
}

namespace {
void OnFatalSignal(int sig) {
  if (g_fatalFd >= 0) {
    char line[256];
    size_t n = 0;
    const size_t cap = sizeof line - 1;
    if (g_unwrittenFrames > 0) {
      n = AppendText(line, n, cap, "frames ");
      n = AppendNumber(line, n, cap, g_unwrittenFrames);
      n = AppendText(line, n, cap, "\n");
    }
    n = AppendText(line, n, cap, "# the game ended on signal ");
    n = AppendNumber(line, n, cap, sig);
    n = AppendText(line, n, cap, "\n");
    ssize_t ignored = ::write(g_fatalFd, line, n);
    n = AppendText(line, 0, cap, "three-spells: the session up to the crash is recorded in ");
    n = AppendText(line, n, cap, g_fatalPath);
    n = AppendText(line, n, cap, "\n");
    ignored = ::write(2, line, n);
    (void)ignored;
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
}  // namespace

void PlayRecorder::InstallCrashNote() {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);
}

void PlayRecorder::Begin(Store& store, const std::string& header) {
  Write(header);
  // The saved game the session starts from; a replay starts from an empty store.
  bool any = false;
  auto one = [&](const saved::KeyInfo& k, const std::string& name) {
    if (!store.HasKey(name)) return;
    if (!any) Write("store clear");
    any = true;
    if (k.isFloat)
      Write("store float " + name + " " + Num(store.GetFloat(name)));
    else
      Write("store int " + name + " " + std::to_string(store.GetInt(name)));
  };
  for (const saved::KeyInfo& k : saved::kAllKeys) {
    if (!k.family) {
      one(k, k.name);
      continue;
    }
    for (int i = k.first; i <= k.last; ++i) one(k, k.name + std::to_string(i));
  }
}

void PlayRecorder::StepTo(long frame) {
  if (frame > m_written) Write("frames " + std::to_string(frame - m_written));
  m_written = frame;
  g_unwrittenFrames = 0;
}

void PlayRecorder::AfterFrame() {
  ++m_frame;
  if (!m_ended && m_fd >= 0 && g_fatalFd == m_fd) g_unwrittenFrames = m_frame - m_written;
}

std::string PlayRecorder::TargetName(SceneObject* object) {
  if (!object) return {};
  Scene& scene = m_scene();
  if (scene.Find(object->name()) == object) return object->name();
  std::string path = object->Path();
  if (scene.FindPath(path) == object) return path;
  return {};
}

void PlayRecorder::FlushPress() {
  if (!m_havePress) return;
  m_havePress = false;
  StepTo(m_press.frame);
  Write("press " + Num(m_press.reference.x) + " " + Num(m_press.reference.y));
}

void PlayRecorder::FlushKeys() {
  for (int k = 0; k < kKeys; ++k) {
    long& frame = m_keysDown[k];
    if (frame < 0) continue;  // not held, or written already
    StepTo(frame);
    Write(std::string("keydown ") + KeyName(Key(k)));
    frame = kWritten;
  }
}

void PlayRecorder::OnTouch(const TouchEvent& e) {
  if (m_ended || e.fromKey) return;
  Scene& scene = m_scene();
  // Pushed between frames, a touch is taken by the next one: the scene the engine will
  // pick in is the scene as it stands now.
  const Vector2 reference = ScreenToReference(scene, e.position);
  if (e.kind == TouchEvent::Kind::Press) {
    FlushPress();
    FlushKeys();
    m_press = {m_frame, e.position, reference, Pick(scene, e.position).object()};
    m_havePress = true;
    return;
  }
  if (!m_havePress) {
    StepTo(m_frame);
    Write("release " + Num(reference.x) + " " + Num(reference.y));
    return;
  }
  m_havePress = false;
  PickResult hit = Pick(scene, e.position);
  const long hold = m_frame - m_press.frame;
  StepTo(m_press.frame);
  // By name only when the runner's `tap NAME` would press that same object now (it
  // presses the target's centre or the first visible point of its box): a touch beside a
  // statue standing before a table reached the table where its centre cannot.
  std::string name;
  if (hit && hit.object() == m_press.object) {
    name = TargetName(hit.object());
    if (!name.empty()) {
      Reach r = ReachOf(scene, hit.object(), [](Vector2) { return std::string(); });
      if (!r.failure.empty() || Pick(scene, r.screen).object() != hit.object()) name.clear();
    }
  }
  if (!name.empty()) {
    Write("tap " + name + " " + std::to_string(hold));
  } else if (!hit && !m_press.object) {
    Write("tapat " + Num(m_press.reference.x) + " " + Num(m_press.reference.y) + " " +
          std::to_string(hold));
  } else if (hit.object() == m_press.object) {
    // The same unnamed target: its point, which a replay picks the same way.
    Write("tapat " + Num(m_press.reference.x) + " " + Num(m_press.reference.y) + " " +
          std::to_string(hold));
  } else {
    Write("press " + Num(m_press.reference.x) + " " + Num(m_press.reference.y));
    StepTo(m_frame);
    Write("release " + Num(reference.x) + " " + Num(reference.y));
    return;
  }
  // A tap steps its release frame too.
  m_written = m_frame + 1;
}

void PlayRecorder::OnKey(Key key, bool down) {
  if (m_ended) return;
  if (down) {
    FlushPress();
    FlushKeys();
    m_keysDown[int(key)] = m_frame;
    return;
  }
  const long pressed = m_keysDown[int(key)];
  if (pressed == kUp) return;  // held before the recording began
  m_keysDown[int(key)] = kUp;
  if (pressed == kWritten || m_havePress || pressed < m_written) {
    FlushPress();
    StepTo(m_frame);
    Write(std::string("keyup ") + KeyName(key));
    return;
  }
  StepTo(pressed);
  Write(std::string("key ") + KeyName(key) + " " + std::to_string(m_frame - pressed));
  m_written = m_frame + 1;
}

void PlayRecorder::Command(const std::string& line, int frames) {
  if (m_ended) return;
  FlushPress();
  FlushKeys();
  StepTo(m_frame);
  Write(line);
  m_written = m_frame + frames;
}

void PlayRecorder::End(const std::string& comment) {
  if (m_ended) return;
  FlushPress();
  FlushKeys();
  StepTo(m_frame);
  Write(comment);
  m_ended = true;
}

}  // namespace ts
