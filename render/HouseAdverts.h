#pragma once

// The offline advert provider: the game advertises itself. Banners are strips at the top
// and bottom edge of the letterbox, shown as soon as they are loaded; the interstitial
// covers the whole screen with an advert of the game and shows its close control after a
// few seconds. Nothing leaves the machine. Every event is delivered from Pump, on the main
// thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Callback.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "render/Canvas.h"

namespace ts {

class HouseAdverts : public Adverts {
 public:
  // Seconds from a load request to the loaded interstitial, and from a show to its close
  // control.
  static constexpr float kLoadDelay = 0.5f;
  static constexpr float kCloseDelay = 3.0f;
  // Banner height as a share of the letterbox width (an adaptive banner's proportions).
  static constexpr float kBannerAspect = kBannerHeightShare;

  // With `noAds` no advert ever loads: the banners stay empty and the interstitial never
  // reports loaded, which is the game's path without adverts.
  explicit HouseAdverts(bool noAds = false) : m_noAds(noAds) {}
  ~HouseAdverts() override;

  void Initialize(Callback<void()> done) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId,
                                           BannerPosition position) override;
  std::unique_ptr<Interstitial> CreateInterstitial(const std::string& unitId) override;
  void Pump(float deltaTime) override;

  // Draws the banners inside `letterbox` and the shown interstitial over the whole
  // `screen` (both in screen pixels).
  void Draw(Canvas& canvas, const Rect& letterbox, const Rect& screen) const;
  // A touch at a screen point. True when an advert took it: the shown interstitial takes
  // every touch (a release on its close control closes it), a banner takes touches on it.
  bool HandleTouch(const TouchEvent& touch, const Rect& letterbox, const Rect& screen);

  bool showing() const;            // the interstitial covers the screen
  bool closeControlShown() const;  // ... and can be closed
  bool closing() const { return m_closePressed; }  // closed by a touch, for the next pump
  int bannersShown() const;
  bool bannerShown(BannerPosition position) const;
  Rect BannerRect(BannerPosition position, const Rect& letterbox) const;
  Rect CloseControlRect(const Rect& screen) const;

 private:
  class HouseBanner;
  class HouseInterstitial;
  bool m_noAds;
  Callback<void()> m_initialized;
  std::vector<HouseBanner*> m_banners;
  std::vector<HouseInterstitial*> m_interstitials;
  bool m_closePressed = false;
};

}  // namespace ts
