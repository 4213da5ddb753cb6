#pragma once

// The advertising interface the game is written against: banner views at the top or
// bottom edge, and one interstitial advert with a loaded flag and loaded/closed events.
// Events are always delivered on the main thread, from `Adverts::Pump`, which the engine
// calls at the start of each frame.

#include <memory>
#include <string>

#include "platform/Callback.h"

namespace ts {

struct AdRequest {};  // an empty request: the game asks for nothing in particular

enum class BannerPosition { Top, Bottom };

// A banner's height as a share of the width it spans (an adaptive banner's proportions):
// on the 1080 x 1920 reference layout, the top and bottom 150 pixels.
inline constexpr float kBannerHeightShare = 150.0f / 1080.0f;

class BannerView {
 public:
  virtual ~BannerView() = default;  // destroying a banner removes it from the screen
  virtual void Load(const AdRequest& request) = 0;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;  // destroying it releases it: no more events
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;  // true from the loaded event until it is shown
  virtual void Show() = 0;

  Callback<void()> onLoaded;
  Callback<void()> onClosed;
};

struct AdvertSettings {
  std::string bannerTopUnit;
  std::string bannerBottomUnit;
  std::string interstitialUnit;
};

class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual void Initialize(Callback<void()> done) = 0;
  // The banner is sized adaptively to the full screen width in the current orientation.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                   BannerPosition position) = 0;
  virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& unitId) = 0;
  // Delivers pending events on the calling (main) thread.
  virtual void Pump(float deltaTime) = 0;

  AdvertSettings settings;
};

// A scripted provider for tests: loads succeed or fail, shows and closes happen when the
// test says so. Nothing happens on its own.
class FakeAdverts : public Adverts {
 public:
  void Initialize(Callback<void()> done) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId,
                                           BannerPosition position) override;
  std::unique_ptr<Interstitial> CreateInterstitial(const std::string& unitId) override;
  void Pump(float deltaTime) override;

  // Test control.
  bool loadsSucceed = true;   // whether a pending load completes at the next Pump
  void Close();               // closes the shown interstitial at the next Pump
  // The current interstitial, neither loaded nor shown, loads (or fails) again at the next
  // Pump; a loaded one that was not shown yet loses its load.
  void LoadAgain();
  void Unload();
  bool showing() const;
  int bannersShown() const { return m_banners; }
  bool bannerShown(BannerPosition position) const {
    return m_bannerAt[position == BannerPosition::Top ? 0 : 1] > 0;
  }
  int interstitialsRequested() const { return m_requested; }
  int interstitialsShown() const { return m_shown; }

 private:
  class FakeBanner;
  class FakeInterstitial;
  friend class FakeInterstitial;
  friend class FakeBanner;
  FakeInterstitial* m_current = nullptr;
  int m_banners = 0;
  int m_bannerAt[2] = {0, 0};  // loaded banners at the top and at the bottom
  int m_requested = 0;
  int m_shown = 0;
  bool m_closeRequested = false;
};

}  // namespace ts
