/*
 * Drives FakeAdverts through short scripts for interstitials and a fixed sequence of calls for
 * banners. Each row of the interstitial table runs as its own test: the script is played word by
 * word, both callbacks append to one event string, and that string, the final state and the
 * counters are compared with the row. An interstitial's load and close are heard only at a later
 * pump, while a banner counts as soon as its load succeeds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/Adverts.h"

namespace ts {
namespace {

// A script of operations on one interstitial, and what must come of it. Events are logged
// with the number (from 1) of the operation during which they arrived, so a test can see
// that they come only from a pump.
struct AdvertCase {
  const char* name;
  bool loadsSucceed;
  const char* script;  // load, pump, show, close, destroy
  const char* events;  // "N:loaded", "N:closed"
  bool loadedAtEnd;
  bool showingAtEnd;
  // Counts a load that fails too, whereas `shown` leaves out a show that came before the advert
  // had loaded.
  int requested;
  int shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.name; }

// In the fourth row close is operation 6, so the closing is heard at pump 7, and pump 8 must not
// repeat it.
const AdvertCase kAdvertCases[] = {
    {"ALoadCompletesAtTheNextPump", true, "load pump pump", "2:loaded", true, false, 1, 0},
    {"AFailedLoadSaysNothing", false, "load pump pump", "", false, false, 1, 0},
    {"ShowingBeforeLoadedDoesNothing", true, "load show pump", "3:loaded", true, false, 1, 0},
    {"ClosedOnlyWhenTheTestClosesIt", true, "load pump show pump pump close pump pump",
     "2:loaded 7:closed", false, false, 1, 1},
    {"ShowAndLoadAgain", true, "load pump show close pump load pump", "2:loaded 5:closed 7:loaded",
     true, false, 2, 1},
    {"DestroyedBeforeLoadedSaysNothing", true, "load destroy pump", "", false, false, 1, 0},
    {"DestroyedWhileShownSaysNothing", true, "load pump show destroy close pump", "2:loaded", false,
     false, 1, 1},
};

class FakeInterstitialCases : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(FakeInterstitialCases, FollowTheScript) {
  const AdvertCase& c = GetParam();
  FakeAdverts adverts;
  adverts.loadsSucceed = c.loadsSucceed;
  std::unique_ptr<Interstitial> ad = adverts.CreateInterstitial("unit");
  std::string events;
  int step = 0;
  // Captures `step` by reference, so an event gets the number of the operation running when it
  // arrives.
  auto log = [&](const char* what) {
    events += (events.empty() ? "" : " ") + std::to_string(step) + ":" + what;
  };
  ad->onLoaded = [&] { log("loaded"); };
  ad->onClosed = [&] { log("closed"); };

  std::istringstream script(c.script);
  for (std::string op; script >> op;) {
    ++step;
    if (op == "load") {
      ad->Load(AdRequest{});
    } else if (op == "pump") {
      adverts.Pump(1.0f / 60);
    } else if (op == "show") {
      ad->Show();
    } else if (op == "close") {
      adverts.Close();
    } else if (op == "destroy") {
      // Leaves `ad` null: after this a script may use close and pump, which go through `adverts`,
      // but not load or show.
      ad.reset();
    } else {
      FAIL() << "unknown operation " << op;
    }
  }
  EXPECT_EQ(events, c.events);
  // A destroyed advert counts as not loaded; the null test must come first.
  EXPECT_EQ(ad && ad->IsLoaded(), c.loadedAtEnd);
  EXPECT_EQ(adverts.showing(), c.showingAtEnd);
  EXPECT_EQ(adverts.interstitialsRequested(), c.requested);
  EXPECT_EQ(adverts.interstitialsShown(), c.shown);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(FakeAdverts, FakeInterstitialCases, ::testing::ValuesIn(kAdvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeAdverts, BannersShowWhenTheirLoadSucceedsAndGoWithTheirView) {
  FakeAdverts adverts;
  auto top = adverts.CreateBanner("top", BannerPosition::Top);
  auto bottom = adverts.CreateBanner("bottom", BannerPosition::Bottom);
  EXPECT_EQ(adverts.bannersShown(), 0) << "shown before loading";
  top->Load(AdRequest{});
  top->Load(AdRequest{});
  EXPECT_EQ(adverts.bannersShown(), 1) << "a second load shows no second banner";
  adverts.loadsSucceed = false;
  bottom->Load(AdRequest{});
  EXPECT_EQ(adverts.bannersShown(), 1);
  adverts.loadsSucceed = true;
  bottom->Load(AdRequest{});
  EXPECT_EQ(adverts.bannersShown(), 2);
  top.reset();
  EXPECT_EQ(adverts.bannersShown(), 1);
  bottom.reset();
  EXPECT_EQ(adverts.bannersShown(), 0);
}

}  // namespace
}  // namespace ts
