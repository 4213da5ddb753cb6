#include "app/core/HostSession.h"

#include <cstdio>

#include "platform/EngineComponents.h"

namespace ts {

HostSession::HostSession(const AppOptions& options, AudioOut& audio, Adverts& adverts, Input& input,
                         std::ostream& traceOut)
    : m_options(options), m_audio(audio), m_adverts(adverts), m_input(input), m_traceOut(traceOut) {
  m_store = OpenStore(m_options);
  Open();
}

HostSession::~HostSession() {
  // The scene goes before the store it writes to.
  m_session.reset();
}

void HostSession::Trace(const std::string& line) {
  double t = m_session ? m_session->engine().time() : 0.0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", t);
  // Flushed at once: a trace is read while the game runs, or after it crashed.
  m_traceOut << stamp << line << std::endl;
}

void HostSession::Open() {
  Callback<void(const std::string&)> trace;
  Store* store = m_store.get();
  if (m_options.trace) {
    trace = [this](const std::string& line) { Trace(line); };
    m_tracing = std::make_unique<TracingStore>(*m_store, trace);
    store = m_tracing.get();
  }
  m_lastView.clear();
  m_session = std::make_unique<GameSession>(m_options, *store, m_audio, m_adverts, m_input, trace);
  if (m_options.trace)
    m_session->engine().onClick = [this](const PickResult& hit) {
      Trace("click " + hit.object()->Path());
    };
}

void HostSession::Restart() {
  const Services& old = m_session->services();
  const int width = old.screenWidth, height = old.screenHeight;
  m_session.reset();
  if (!UsesMemoryStore(m_options)) {
    m_tracing.reset();
    m_store.reset();
    m_store = OpenStore(m_options);
  }
  Open();
  m_session->services().screenWidth = width;
  m_session->services().screenHeight = height;
}

void HostSession::AfterFrame() {
  if (!m_options.trace) return;
  Camera* view = m_session->scene().ActiveView();
  std::string name = view ? view->gameObject()->Path() : "(none)";
  if (name != m_lastView) {
    Trace("view " + name);
    m_lastView = name;
  }
}

}  // namespace ts
