#include "hints/AdvertManager.h"

#include "frontend/OpeningManager.h"
#include "hints/HintManager.h"
#include "platform/Scene.h"

namespace ts {

void AdvertManager::Fields(FieldVisitor& v) {
  v.Field("successadload", successadload, kState);
  v.Field("gamemanager", gamemanager, kRequired);
}

void AdvertManager::Start() {
  Adverts* ads = services().adverts;
  if (!ads) return;
  ads->Initialize([] {});
  RequestBannerTop();
  RequestBannerBottom();
  RequestInterstitial();
}

void AdvertManager::RequestBannerTop() {
  Adverts& ads = *services().adverts;
  m_bannerViewTop.reset();
  m_bannerViewTop = ads.CreateBanner(ads.settings.bannerTopUnit, BannerPosition::Top);
  if (m_bannerViewTop) m_bannerViewTop->Load(AdRequest{});
}

void AdvertManager::RequestBannerBottom() {
  Adverts& ads = *services().adverts;
  m_bannerViewBottom.reset();
  m_bannerViewBottom = ads.CreateBanner(ads.settings.bannerBottomUnit, BannerPosition::Bottom);
  if (m_bannerViewBottom) m_bannerViewBottom->Load(AdRequest{});
}

void AdvertManager::RequestInterstitial() {
  Adverts& ads = *services().adverts;
  m_interstitial = ads.CreateInterstitial(ads.settings.interstitialUnit);
  if (!m_interstitial) return;
  m_interstitial->onLoaded = [this] { HandleOnAdLoaded(); };
  m_interstitial->onClosed = [this] { HandleOnAdClosed(); };
  m_interstitial->Load(AdRequest{});
}

void AdvertManager::HandleOnAdLoaded() {
  successadload = true;
  if (services().trace) services().trace("advert loaded: true");
}

void AdvertManager::GameStart() {
  if (m_interstitial && m_interstitial->IsLoaded()) {
    m_interstitial->Show();
    return;
  }
  // No advert to show (none loaded, or it failed): as if it had been shown and closed, so
  // the player is never left on a title or a hint panel that does nothing.
  HandleOnAdClosed();
}

void AdvertManager::HandleOnAdClosed() {
  GameManager& gm = *gamemanager;
  HintManager* hints = gm.hintmanager.get();
  // This runs inside the closing advert's own event: it is released from here on (no more
  // events reach the game), but freed only with the next one, not under its own call.
  m_retired = std::move(m_interstitial);
  if (hints && hints->answeron) {
    hints->hintpanel->SetActive(false);
    hints->answeron = false;
    if (m_retired) RequestInterstitial();
    hints->AnswerOn();
  } else {
    if (m_retired) RequestInterstitial();
    // The one guarded way into play, shared with the title's own entry.
    gm.openingmanager->EnterGame();
  }
}

}  // namespace ts
