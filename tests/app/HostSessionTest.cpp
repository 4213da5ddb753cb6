#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core/HeadlessHost.h"
#include "app/core/HostSession.h"
#include "app/core/ScriptRunner.h"

namespace ts {
namespace {

// The game on a save file, traced: a restart reopens the file (what was saved is still
// there), keeps the screen size, and the trace goes on with the same kinds of lines.
TEST(HostSession, RestartReopensTheStoreKeepsTheScreenAndTracesClicksAndViews) {
  const std::filesystem::path save =
      std::filesystem::path(testing::TempDir()) / "ts_host_session.sqlite3";
  std::filesystem::remove(save);
  AppOptions options;
  options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
  options.lang = "en";
  options.store = save.string();
  options.trace = true;
  std::ostringstream trace, out, err;
  {
    HeadlessHost host(options, trace);
    ScriptRunner runner("script.txt", host, out, err);
    ASSERT_EQ(runner.RunText("screen 540 960\nstore int Kept 3\nrestart\nexpect int Kept 3\n"
                             "wait 1.1\ntap StartButton\n"),
              0)
        << err.str();
    int w = 0, h = 0;
    host.ScreenSize(w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
  }
  const std::string lines = trace.str();
  for (const char* want :
       {"] store int Kept 3\n", "] click UI/TitlePanel/TitleButtons/StartButton\n", "] view (none)\n"})
    EXPECT_NE(lines.find(want), std::string::npos) << want << " in:\n" << lines;
  std::filesystem::remove(save);
}

// With adverts on, the banners take the touches on them before the game: a tap there
// fails naming the banner, while the letterbox's bars beyond them and the game between
// them are the game's.
TEST(HeadlessHost, BannersTakeTheTouchesOnThemWithAdvertsOn) {
  struct Case {
    bool ads;
    const char* script;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {true, "expect banners 2\n", 0, ""},
      {false, "expect banners 0\ntapat 540 100\ntapat 540 1850\n", 0, ""},
      {false, "expect banners 2\n", 1, "expected 2 banners shown, found 0"},
      {true, "tapat 540 100\n", 1, "tapat 540 100: the touch at 540,100 lands on the top banner"},
      {true, "tapat 10 1850\n", 1, "lands on the bottom banner"},
      {true, "tapat 540 151\ntapat 1079 1768\n", 0, ""},
      {true, "screen 1080 2400\ntapat 540 -30\ntapat 540 1950\n", 0, ""},
      {true, "screen 1080 2400\ntapat 540 140\n", 1, "lands on the top banner"},
      {true, "screen 2400 1080\ntapat -20 100\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    AppOptions options;
    options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
    options.lang = "en";
    options.store = "memory";
    options.ads = c.ads;
    std::ostringstream trace, out, err;
    HeadlessHost host(options, trace);
    ScriptRunner runner("script.txt", host, out, err);
    EXPECT_EQ(runner.RunText(std::string("frames 1\n") + c.script), c.exitCode) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace ts
