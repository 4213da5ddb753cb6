#include "app/core/HeadlessHost.h"

#include <cstdio>

#include "platform/EngineComponents.h"

namespace ts {

HeadlessHost::HeadlessHost(AppOptions options, std::ostream& traceOut)
    : m_options(std::move(options)), m_traceOut(traceOut) {
  m_adverts.loadsSucceed = false;
  m_store = OpenStore(m_options);
  Open();
}

HeadlessHost::~HeadlessHost() {
  // The scene goes before the store it writes to.
  m_session.reset();
}

void HeadlessHost::Trace(const std::string& line) {
  double t = m_session ? m_session->engine().time() : 0.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", t);
  m_traceOut << stamp << line << "\n";
}

void HeadlessHost::Open() {
  std::function<void(const std::string&)> trace;
  Store* store = m_store.get();
  if (m_options.trace) {
    trace = [this](const std::string& line) { Trace(line); };
    m_tracing = std::make_unique<TracingStore>(*m_store, trace);
    store = m_tracing.get();
  }
  m_lastView.clear();
  m_session = std::make_unique<GameSession>(m_options, *store, m_audio, m_adverts, m_input, trace);
  m_session->services().screenWidth = m_screenWidth;
  m_session->services().screenHeight = m_screenHeight;
}

void HeadlessHost::Frame(float dt) {
  Services& s = m_session->services();
  m_screenWidth = s.screenWidth;
  m_screenHeight = s.screenHeight;
  m_session->engine().Frame(dt);
  if (m_options.trace) {
    Camera* view = m_session->scene().ActiveView();
    std::string name = view ? view->gameObject()->Path() : "(none)";
    if (name != m_lastView) {
      Trace("view " + name);
      m_lastView = name;
    }
  }
}

void HeadlessHost::Restart() {
  m_session.reset();
  if (!UsesMemoryStore(m_options)) {
    // Close the file and open it again, as a new process would.
    m_tracing.reset();
    m_store.reset();
    m_store = OpenStore(m_options);
  }
  Open();
}

void HeadlessHost::ScreenSize(int& width, int& height) {
  width = m_session->services().screenWidth;
  height = m_session->services().screenHeight;
}

}  // namespace ts
