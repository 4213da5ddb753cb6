/*
 * Drives a HostSession one frame at a time with silent sound and a fake advert provider, and
 * answers a script runner's questions about screen size and adverts.
 */
#include "app/core/HeadlessHost.h"

#include "platform/Picking.h"

namespace ts {

HeadlessHost::HeadlessHost(const AppOptions& options, std::ostream& traceOut)
    : m_closeAdverts(options.ads),
      m_adverts(options.ads),
      m_host(options, m_audio, m_adverts, m_input, traceOut) {}

void HeadlessHost::Frame(float dt) {
  m_host.engine().Frame(dt);
  m_host.AfterFrame();
  // Comes after the engine's frame, so an interstitial shown during it is closed before the next
  // one starts.
  if (m_closeAdverts && m_adverts.showing()) m_adverts.Close();
}

std::string HeadlessHost::AdvertAt(Vector2 screen) {
  // An open interstitial wins at every point, so it is tested before the banners. An empty string
  // means no advert is there.
  if (m_adverts.showing()) return "the interstitial advert";
  // The banners span the letterbox, which is the reference layout on screen.
  Vector2 p = ScreenToReference(m_host.engine().scene(), screen);
  if (p.x < 0 || p.x >= kReferenceWidth) return {};
  const float h = kReferenceWidth * kBannerHeightShare;
  if (m_adverts.bannerShown(BannerPosition::Top) && p.y >= 0 && p.y < h) return "the top banner";
  if (m_adverts.bannerShown(BannerPosition::Bottom) && p.y >= kReferenceHeight - h &&
      p.y < kReferenceHeight)
    return "the bottom banner";
  return {};
}

void HeadlessHost::ScreenSize(int& width, int& height) {
  width = m_host.session().services().screenWidth;
  height = m_host.session().services().screenHeight;
}

}  // namespace ts
