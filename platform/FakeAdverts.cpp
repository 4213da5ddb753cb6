/*
 * Stands in for an advert service in memory, with loads, closes and counts driven by hand. An
 * interstitial's Load only marks a request; the next Pump settles it by loadsSucceed and calls
 * onLoaded, and a later Pump reports the close. The owner reaches only the interstitial created
 * last, through m_current, and both kinds of advert write their counts back into the owner, which
 * must therefore outlive them.
 */
#include <stdexcept>

#include "platform/Adverts.h"

namespace ts {

class FakeAdverts::FakeBanner : public BannerView {
 public:
  FakeBanner(FakeAdverts& owner, BannerPosition position)
      : m_owner(owner), m_at(position == BannerPosition::Top ? 0 : 1) {}
  // Takes back only what Load counted, so a banner that never loaded leaves the totals alone.
  ~FakeBanner() override {
    if (m_loaded) {
      --m_owner.m_banners;
      --m_owner.m_bannerAt[m_at];
    }
  }
  void Load(const AdRequest&) override {
    // Counts a banner once, however often it is loaded.
    if (!m_loaded && m_owner.loadsSucceed) {
      m_loaded = true;
      ++m_owner.m_banners;
      ++m_owner.m_bannerAt[m_at];
    }
  }

 private:
  FakeAdverts& m_owner;
  int m_at;
  bool m_loaded = false;
};

class FakeAdverts::FakeInterstitial : public Interstitial {
 public:
  explicit FakeInterstitial(FakeAdverts& owner) : m_owner(owner) {}
  ~FakeInterstitial() override {
    // A newer interstitial may have taken the place already; only the current one clears it, so
    // the pointer never dangles.
    if (m_owner.m_current == this) m_owner.m_current = nullptr;
  }
  void Load(const AdRequest&) override {
    ++m_owner.m_requested;
    m_loading = true;
  }
  bool IsLoaded() const override { return m_loaded; }
  void Show() override {
    // Showing uses up the load: a second Show needs another Load and Pump first.
    if (!m_loaded) return;
    m_loaded = false;
    m_shown = true;
    ++m_owner.m_shown;
  }

  void Pump() {
    if (m_loading) {
      m_loading = false;
      if (m_owner.loadsSucceed) {
        m_loaded = true;
        if (onLoaded) onLoaded();
        // At most one callback runs per Pump: an ad that onLoaded shows at once can close in the
        // next Pump at the earliest.
        return;
      }
    }
    // The request stays set until a shown ad takes it.
    if (m_shown && m_owner.m_closeRequested) {
      m_shown = false;
      m_owner.m_closeRequested = false;
      if (onClosed) onClosed();
    }
  }
  bool shown() const { return m_shown; }
  void LoadAgain() {
    if (!m_loaded && !m_shown) m_loading = true;
  }
  void Unload() { m_loaded = false; }

 private:
  FakeAdverts& m_owner;
  bool m_loading = false;
  bool m_loaded = false;
  bool m_shown = false;
};

void FakeAdverts::Initialize(Callback<void()> done) {
  if (done) done();
}

std::unique_ptr<BannerView> FakeAdverts::CreateBanner(const std::string&,
                                                      BannerPosition position) {
  return std::make_unique<FakeBanner>(*this, position);
}

std::unique_ptr<Interstitial> FakeAdverts::CreateInterstitial(const std::string&) {
  auto ad = std::make_unique<FakeInterstitial>(*this);
  // Not owned: the caller holds the ad, and its destructor clears this pointer.
  m_current = ad.get();
  return ad;
}

void FakeAdverts::Pump(float) {
  if (m_current) m_current->Pump();
}

void FakeAdverts::Close() { m_closeRequested = true; }

void FakeAdverts::LoadAgain() {
  if (m_current) m_current->LoadAgain();
}

void FakeAdverts::Unload() {
  if (m_current) m_current->Unload();
}

bool FakeAdverts::showing() const { return m_current && m_current->shown(); }

}  // namespace ts
