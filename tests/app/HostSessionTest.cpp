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

}  // namespace
}  // namespace ts
