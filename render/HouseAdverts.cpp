/*
 * Runs the offline adverts as small state machines that Pump moves forward. Banners and
 * interstitials enter themselves in their owner's lists when built and leave them when destroyed,
 * and the owner's queries, drawing and touch handling walk those lists. A touch on the close
 * control only sets a flag; the next Pump turns it into the Closed state and the onClosed call.
 * Handlers therefore run from Pump, not from inside Load, Show or HandleTouch.
 */
#include "render/HouseAdverts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ts {

// The caller owns the banner and the provider only borrows a pointer to it. The provider must
// outlive it, because the destructor edits the provider's list.
class HouseAdverts::HouseBanner : public BannerView {
 public:
  HouseBanner(HouseAdverts& owner, BannerPosition position) : m_owner(owner), position(position) {
    owner.m_banners.push_back(this);
  }
  ~HouseBanner() override { std::erase(m_owner.m_banners, this); }
  // A house banner has nothing to fetch: it shows from the frame that loads it, so the
  // first frame of the title already has it (banners raise no events to deliver later).
  void Load(const AdRequest&) override {
    // Nothing sets `shown` back to false, so a banner leaves the screen only when it is destroyed.
    if (!m_owner.m_noAds) shown = true;
  }

  HouseAdverts& m_owner;
  BannerPosition position;
  bool shown = false;
};

// Goes one way through Idle, Loading, Loaded, Shown and Closed. Closed is final, since Load starts
// only from Idle: the next advert needs a new object.
class HouseAdverts::HouseInterstitial : public Interstitial {
 public:
  explicit HouseInterstitial(HouseAdverts& owner) : m_owner(owner) {
    owner.m_interstitials.push_back(this);
  }
  ~HouseInterstitial() override { std::erase(m_owner.m_interstitials, this); }

  void Load(const AdRequest&) override {
    // A repeated Load while one is under way is ignored, so it does not restart the delay.
    if (m_owner.m_noAds || state != State::Idle) return;
    state = State::Loading;
    timer = 0;
  }
  bool IsLoaded() const override { return state == State::Loaded; }
  void Show() override {
    if (state != State::Loaded) return;
    state = State::Shown;
    // The same timer measured the load delay, so it must start again here. Left at about 0.5 it
    // would bring up the close control after some 2.5 seconds instead of 3.
    timer = 0;
  }

  enum class State { Idle, Loading, Loaded, Shown, Closed } state = State::Idle;
  // Seconds spent in Loading or Shown; Pump does not advance it in the other states.
  float timer = 0;

 private:
  HouseAdverts& m_owner;
};

HouseAdverts::~HouseAdverts() = default;

// `done` runs in the next Pump, not in this call. A second call before that Pump replaces the
// first callback.
void HouseAdverts::Initialize(Callback<void()> done) { m_initialized = std::move(done); }

std::unique_ptr<BannerView> HouseAdverts::CreateBanner(const std::string&,
                                                       BannerPosition position) {
  return std::make_unique<HouseBanner>(*this, position);
}

std::unique_ptr<Interstitial> HouseAdverts::CreateInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(*this);
}

void HouseAdverts::Pump(float dt) {
  if (m_initialized) {
    auto done = std::move(m_initialized);
    // Cleared before the call, so the callback runs once and may itself call Initialize without
    // its new callback being wiped.
    m_initialized = nullptr;
    done();
  }
  // A handler may destroy or create interstitials: walk a copy and check each is alive.
  std::vector<HouseInterstitial*> ads = m_interstitials;
  // Takes the press and clears it in one step, so one touch serves one Pump.
  bool closePressed = std::exchange(m_closePressed, false);
  for (HouseInterstitial* ad : ads) {
    // Only the pointer's value is compared here; `ad` must not be dereferenced until it is found
    // in the live list.
    if (std::find(m_interstitials.begin(), m_interstitials.end(), ad) == m_interstitials.end())
      continue;
    switch (ad->state) {
      case HouseInterstitial::State::Loading:
        ad->timer += dt;
        if (ad->timer >= kLoadDelay) {
          // The state changes before the handler runs, so the handler can call Show straight away.
          // After the handler `ad` may be gone, so nothing below touches it in this round.
          ad->state = HouseInterstitial::State::Loaded;
          // A copy: the handler may destroy the advert that holds it.
          if (auto handler = ad->onLoaded) handler();
        }
        break;
      case HouseInterstitial::State::Shown:
        if (closePressed) {
          // Also set before the handler, which thus no longer finds this advert counted by
          // showing().
          ad->state = HouseInterstitial::State::Closed;
          if (auto handler = ad->onClosed) handler();
        } else {
          ad->timer += dt;
        }
        break;
      default:
        break;
    }
  }
}

bool HouseAdverts::showing() const {
  for (const HouseInterstitial* ad : m_interstitials)
    if (ad->state == HouseInterstitial::State::Shown) return true;
  return false;
}

bool HouseAdverts::closeControlShown() const {
  for (const HouseInterstitial* ad : m_interstitials)
    if (ad->state == HouseInterstitial::State::Shown && ad->timer >= kCloseDelay) return true;
  return false;
}

int HouseAdverts::bannersShown() const {
  return int(std::count_if(m_banners.begin(), m_banners.end(),
                           [](const HouseBanner* b) { return b->shown; }));
}

bool HouseAdverts::bannerShown(BannerPosition position) const {
  return std::any_of(m_banners.begin(), m_banners.end(), [&](const HouseBanner* b) {
    return b->shown && b->position == position;
  });
}

// The height follows from the width alone and is rounded to whole pixels. A bottom banner is
// measured up from the letterbox's lower edge, so it ends exactly there.
Rect HouseAdverts::BannerRect(BannerPosition position, const Rect& lb) const {
  float h = std::round(lb.width * kBannerAspect);
  float y = position == BannerPosition::Top ? lb.y : lb.y + lb.height - h;
  return {lb.x, y, lb.width, h};
}

// Sized from the shorter side, so it stays the same when the screen turns. On a 1080 x 1920 screen
// at the origin the side is 130 and the margin 39, which puts the square at x 911, y 39.
Rect HouseAdverts::CloseControlRect(const Rect& screen) const {
  float side = std::round(std::min(screen.width, screen.height) * 0.12f);
  float margin = std::round(side * 0.3f);
  return {screen.x + screen.width - side - margin, screen.y + margin, side, side};
}

// Only records a press. The interstitial still counts as showing, and keeps taking touches, until
// the next Pump closes it.
bool HouseAdverts::HandleTouch(const TouchEvent& touch, const Rect& letterbox, const Rect& screen) {
  if (showing()) {
    // Before the close control is up, a release on its place is swallowed without effect.
    if (touch.kind == TouchEvent::Kind::Release && closeControlShown() &&
        CloseControlRect(screen).Contains(touch.position))
      m_closePressed = true;
    return true;
  }
  for (const HouseBanner* b : m_banners)
    if (b->shown && BannerRect(b->position, letterbox).Contains(touch.position)) return true;
  return false;
}

// The canvas draws in call order, so the interstitials come after the banners in order to cover
// them.
void HouseAdverts::Draw(Canvas& canvas, const Rect& letterbox, const Rect& screen) const {
  // The game's own emblem from the picture atlas; the adverts do without it if it is gone.
  const std::string kEmblem = "title_emblem";
  const Color kInk{1.0f, 0.93f, 0.7f, 1};
  const Color kDeep{0.16f, 0.1f, 0.3f, 1};
  for (const HouseBanner* b : m_banners) {
    if (!b->shown) continue;
    Rect r = BannerRect(b->position, letterbox);
    canvas.FillRect(r, kDeep);
    // A 3 pixel line on the edge that faces the game: the lower edge of a top banner, the upper
    // edge of a bottom one.
    canvas.FillRect(
        {r.x, b->position == BannerPosition::Top ? r.y + r.height - 3 : r.y, r.width, 3},
        {0.85f, 0.65f, 0.25f, 1});
    float pad = r.height * 0.12f;
    // A square inside the padding. For a banner 100 high the pad is 12 and the icon 76, so the
    // text starts 100 from the left edge, or 12 when the emblem is missing.
    Rect icon{r.x + pad, r.y + pad, r.height - 2 * pad, r.height - 2 * pad};
    bool hasIcon = canvas.DrawPicture(icon, kEmblem, {1, 1, 1, 1});
    float textX = hasIcon ? icon.x + icon.width + pad : r.x + pad;
    Rect title{textX, r.y + pad * 0.5f, r.x + r.width - textX - pad, r.height * 0.5f};
    canvas.DrawText(title, "THREE SPELLS", r.height * 0.32f, kInk, TextAlign::Left);
    Rect line{textX, r.y + r.height * 0.5f, title.width, r.height * 0.4f};
    canvas.DrawText(line, "Three magics. Six rooms. One way out.", r.height * 0.2f,
                    {0.8f, 0.78f, 0.9f, 1}, TextAlign::Left);
  }

  for (const HouseInterstitial* ad : m_interstitials) {
    if (ad->state != HouseInterstitial::State::Shown) continue;
    canvas.FillRect(screen, {0.07f, 0.04f, 0.14f, 1});
    // The advert's own layout fills the letterbox, whatever the screen's shape.
    const Rect& lb = letterbox;
    // One unit is 1/1080 of the letterbox width, used for heights as well so that nothing is
    // stretched. A letterbox 540 wide gives u = 0.5 and an emblem 200 pixels square.
    float u = lb.width / 1080.0f;
    canvas.FillRect({lb.x, lb.y + 560 * u, lb.width, 640 * u}, kDeep);
    canvas.DrawPicture({lb.x + 340 * u, lb.y + 600 * u, 400 * u, 400 * u}, kEmblem, {1, 1, 1, 1});
    canvas.DrawText({lb.x, lb.y + 300 * u, lb.width, 200 * u}, "THREE SPELLS", 150 * u, kInk,
                    TextAlign::Center);
    canvas.DrawText({lb.x + 60 * u, lb.y + 1240 * u, lb.width - 120 * u, 260 * u},
                    "Gravity, freeze and fire: find the treasure and escape.", 64 * u,
                    {0.85f, 0.82f, 0.95f, 1}, TextAlign::Center);
    canvas.FillRect({lb.x + 240 * u, lb.y + 1560 * u, 600 * u, 150 * u}, {0.85f, 0.65f, 0.25f, 1});
    canvas.DrawText({lb.x + 240 * u, lb.y + 1560 * u, 600 * u, 150 * u}, "PLAY FREE", 72 * u, kDeep,
                    TextAlign::Center);
    // The same rectangle that HandleTouch tests, taken from the screen and not the letterbox; the
    // two must stay in step.
    Rect close = CloseControlRect(screen);
    if (ad->timer >= kCloseDelay) {
      canvas.FillRect(close, {0.95f, 0.95f, 0.95f, 1});
      canvas.DrawText(close, "X", close.height * 0.7f, {0.1f, 0.1f, 0.1f, 1}, TextAlign::Center);
    } else {
      // Rounded up, so the countdown reads 3, 2, 1: with 2.6 seconds left it shows 3, with 0.4
      // left it shows 1. Zero cannot appear, as this branch needs time left.
      int left = int(std::ceil(kCloseDelay - ad->timer));
      canvas.DrawText(close, std::to_string(left), close.height * 0.6f, {0.7f, 0.7f, 0.7f, 1},
                      TextAlign::Center);
    }
  }
}

}  // namespace ts
