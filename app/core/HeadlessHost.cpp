#include "app/core/HeadlessHost.h"

namespace ts {

HeadlessHost::HeadlessHost(const AppOptions& options, std::ostream& traceOut)
    : m_host(options, m_audio, m_adverts, m_input, traceOut) {}

void HeadlessHost::Frame(float dt) {
  m_host.engine().Frame(dt);
  m_host.AfterFrame();
}

void HeadlessHost::ScreenSize(int& width, int& height) {
  width = m_host.session().services().screenWidth;
  height = m_host.session().services().screenHeight;
}

}  // namespace ts
