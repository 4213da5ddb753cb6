#pragma once

#include <memory>

#include "core/GameManager.h"
#include "platform/Adverts.h"

namespace ts {

// The banners at the top and bottom of the screen and the one interstitial advert: shown on
// entering the game and on the first answer of each hint situation, requested again after
// every close. Without an advertising service in the host the game runs without adverts.
class AdvertManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "AdvertManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  void Start() override;
  void GameStart();
  void HandleOnAdLoaded();
  void HandleOnAdClosed();

  bool successadload = false;
  GameManager* gamemanager = nullptr;

 private:
  void RequestBannerTop();
  void RequestBannerBottom();
  void RequestInterstitial();

  std::unique_ptr<BannerView> m_bannerViewTop;
  std::unique_ptr<BannerView> m_bannerViewBottom;
  std::unique_ptr<Interstitial> m_interstitial;
  std::unique_ptr<Interstitial> m_retired;
};

}  // namespace ts
