/*
 * Drives HouseAdverts through its public calls with time supplied by hand, so loading, showing,
 * closing and touch handling are checked without waiting on a clock. A test owns the HouseAdverts
 * and holds any advert it creates in a smart pointer, whose destruction takes the advert off the
 * screen. An interstitial's delays run and its events arrive inside Pump, so a test pumps past a
 * delay, taps, and pumps again before reading the counters. Banners differ: they show during Load
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render/HouseAdverts.h"

namespace ts {
namespace {

const Rect kScreen{0, 0, 1080, 2400};
// Full width and centred in height: 240 + 1920 + 240 = 2400, which leaves a bar above and below
// the game's picture.
const Rect kLetterbox{0, 240, 1080, 1920};

struct Events {
  int loaded = 0;
  int closed = 0;
};

// The handlers hold references to events, so the Events object must outlive the advert; the tests
// declare it first for that reason.
std::unique_ptr<Interstitial> Watch(HouseAdverts& ads, Events& events) {
  auto ad = ads.CreateInterstitial("house-interstitial");
  ad->onLoaded = [&] { ++events.loaded; };
  ad->onClosed = [&] { ++events.closed; };
  return ad;
}

void PumpFor(HouseAdverts& ads, float seconds) {
  // Steps in frames of 1/60 s and may run up to about one frame past the time asked for, so
  // callers keep a margin around the delay they test.
  for (float t = 0; t < seconds; t += 1.0f / 60) ads.Pump(1.0f / 60);
}

void Tap(HouseAdverts& ads, Vector2 at) {
  ads.HandleTouch({TouchEvent::Kind::Press, at}, kLetterbox, kScreen);
  ads.HandleTouch({TouchEvent::Kind::Release, at}, kLetterbox, kScreen);
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST(HouseAdverts, InterstitialLoadsAfterADelayAndClosesOnlyThroughItsControl) {
  HouseAdverts ads;
  Events events;
  auto ad = Watch(ads, events);
  ad->Load({});
  // Half the delay is too short; the next Pump brings the total to one and a half delays.
  ads.Pump(HouseAdverts::kLoadDelay / 2);
  EXPECT_FALSE(ad->IsLoaded());
  ads.Pump(HouseAdverts::kLoadDelay);
  EXPECT_TRUE(ad->IsLoaded());
  PumpFor(ads, 1);
  EXPECT_EQ(events.loaded, 1);

  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(ads.showing());
  // Before the close control appears, a tap where it will be does nothing.
  Vector2 close = Centre(ads.CloseControlRect(kScreen));
  Tap(ads, close);
  // Stops half a second short of the delay; the further second below ends half a second past it.
  PumpFor(ads, HouseAdverts::kCloseDelay - 0.5f);
  EXPECT_FALSE(ads.closeControlShown());
  EXPECT_EQ(events.closed, 0);
  PumpFor(ads, 1);
  ASSERT_TRUE(ads.closeControlShown());
  // Elsewhere on the advert a tap is taken but closes nothing.
  EXPECT_TRUE(ads.HandleTouch({TouchEvent::Kind::Release, {100, 1200}}, kLetterbox, kScreen));
  ads.Pump(0.1f);
  EXPECT_EQ(events.closed, 0);

  Tap(ads, close);
  EXPECT_EQ(events.closed, 0) << "the closed event waits for the main thread's Pump";
  ads.Pump(1.0f / 60);
  EXPECT_EQ(events.closed, 1);
  EXPECT_FALSE(ads.showing());
  PumpFor(ads, 1);
  EXPECT_EQ(events.closed, 1);
  EXPECT_EQ(events.loaded, 1);
}

TEST(HouseAdverts, ShowBeforeLoadedDoesNothing) {
  HouseAdverts ads;
  Events events;
  auto ad = Watch(ads, events);
  ad->Show();
  ad->Load({});
  // Load has been asked for but no Pump has run, so the advert is still not loaded and this call
  // is ignored too.
  ad->Show();
  EXPECT_FALSE(ads.showing());
}

TEST(HouseAdverts, NoAdsNeverLoads) {
  HouseAdverts ads(true);
  Events events;
  auto ad = Watch(ads, events);
  auto banner = ads.CreateBanner("top", BannerPosition::Top);
  ad->Load({});
  banner->Load({});
  PumpFor(ads, 5);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(events.loaded, 0);
  EXPECT_EQ(ads.bannersShown(), 0);
}

TEST(HouseAdverts, ClosedHandlerMayReplaceTheAdvert) {
  // The game destroys the closed advert and requests a fresh one inside the handler.
  HouseAdverts ads;
  Events events;
  std::unique_ptr<Interstitial> ad = Watch(ads, events);
  int loadedAgain = 0;
  // Assigning to ad destroys the advert that holds this handler while the handler is still
  // running, and the lines after it still use the captures. Whoever calls the handler must
  // therefore keep it alive until it returns and not touch the old advert afterwards.
  ad->onClosed = [&] {
    ++events.closed;
    ad = ads.CreateInterstitial("house-interstitial");
    ad->onLoaded = [&] { ++loadedAgain; };
    ad->Load({});
  };
  ad->Load({});
  PumpFor(ads, 1);
  ad->Show();
  PumpFor(ads, HouseAdverts::kCloseDelay + 0.1f);
  Tap(ads, Centre(ads.CloseControlRect(kScreen)));
  // One second covers both steps: the first Pump delivers the closed event, and the rest outlasts
  // the load delay of the advert requested there.
  PumpFor(ads, 1);
  EXPECT_EQ(events.closed, 1);
  EXPECT_EQ(loadedAgain, 1);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST(HouseAdverts, DestroyedAdvertLeavesTheScreenAndRaisesNothing) {
  HouseAdverts ads;
  Events events;
  auto ad = Watch(ads, events);
  ad->Load({});
  PumpFor(ads, 1);
  ad->Show();
  ad.reset();
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.HandleTouch({TouchEvent::Kind::Press, {540, 1200}}, kLetterbox, kScreen));
  PumpFor(ads, 5);
  EXPECT_EQ(events.closed, 0);
}

TEST(HouseAdverts, BannersSitAtTheLetterboxEdgesAndTakeTheirTouches) {
  HouseAdverts ads;
  auto top = ads.CreateBanner("top", BannerPosition::Top);
  auto bottom = ads.CreateBanner("bottom", BannerPosition::Bottom);
  top->Load({});
  bottom->Load({});
  EXPECT_EQ(ads.bannersShown(), 2) << "shown as loaded, in the frame that asked (no Pump)";
  ads.Pump(0.1f);
  EXPECT_EQ(ads.bannersShown(), 2);

  Rect t = ads.BannerRect(BannerPosition::Top, kLetterbox);
  Rect b = ads.BannerRect(BannerPosition::Bottom, kLetterbox);
  EXPECT_EQ(t.y, kLetterbox.y);
  EXPECT_EQ(b.y + b.height, kLetterbox.y + kLetterbox.height);
  EXPECT_EQ(t.width, kLetterbox.width);
  EXPECT_GT(t.height, 0);
  EXPECT_TRUE(ads.HandleTouch({TouchEvent::Kind::Press, Centre(t)}, kLetterbox, kScreen));
  EXPECT_TRUE(ads.HandleTouch({TouchEvent::Kind::Press, Centre(b)}, kLetterbox, kScreen));
  EXPECT_FALSE(ads.HandleTouch({TouchEvent::Kind::Press, {540, 1200}}, kLetterbox, kScreen));
  // Above the letterbox, in the bar, is not the banner.
  EXPECT_FALSE(ads.HandleTouch({TouchEvent::Kind::Press, {540, 100}}, kLetterbox, kScreen));

  top.reset();
  EXPECT_EQ(ads.bannersShown(), 1);
  EXPECT_FALSE(ads.HandleTouch({TouchEvent::Kind::Press, Centre(t)}, kLetterbox, kScreen));
}

TEST(HouseAdverts, InitializeCompletesOnTheNextPump) {
  HouseAdverts ads;
  int done = 0;
  ads.Initialize([&] { ++done; });
  EXPECT_EQ(done, 0);
  // A Pump of no elapsed time is enough to complete it, and the second one must not call back
  // again.
  ads.Pump(0);
  ads.Pump(0);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace ts
