#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/core/HeadlessHost.h"
#include "app/core/Reach.h"
#include "app/core/ScriptRunner.h"
#include "platform/SceneLoader.h"

namespace ts {
namespace {

// Reads one named text field of a component.
class TextReader : public FieldVisitor {
 public:
  explicit TextReader(const char* field) : m_field(field) {}
  void Visit(const char* name, std::string& v, FieldUse) override {
    if (std::string_view(name) == m_field) text = v;
  }
  std::string text;

 private:
  std::string_view m_field;
};

// How many of the scene's table texts differ from `table`'s, with the first one named.
int TextsNotFrom(Scene& scene, const StringTable& table, std::string& first) {
  int wrong = 0;
  for (const Scene::TextRef& t : scene.texts()) {
    TextReader r(t.field);
    t.component->Fields(r);
    if (r.text == table.at(t.key)) continue;
    if (!wrong++) first = t.key + ": '" + r.text + "'";
  }
  return wrong;
}

// The language switched in the settings on a system in Japanese: every text of the
// running game is English at once (title, menu, messages not shown yet), the choice is kept
// apart from the saved game and comes back at the next start over the system's language;
// --lang still decides when given.
TEST(SettingsFlow, LanguageSwitchedLiveIsKeptForTheNextStart) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "ts_language";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  AppOptions options;
  options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
  options.store = (dir / "save.sqlite3").string();
  const std::string strings = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/strings/";
  const StringTable ja = LoadStringTable(strings + "ja.json"),
                    en = LoadStringTable(strings + "en.json");
  std::ostringstream trace, out, err;
  std::string first;
  {
    HeadlessHost host(options, trace);
    ASSERT_EQ("ja", host.Session().language());
    EXPECT_EQ(0, TextsNotFrom(host.Session().scene(), ja, first)) << first;
    ScriptRunner runner("script.txt", host, out, err);
    ASSERT_EQ(runner.RunText("wait 1.1\ntap TitleSettingsButton\ntap LanguageJaButton\n"
                             "expect active LanguageEnButton\n"),
              0)
        << err.str();
    EXPECT_EQ("en", host.Session().language());
    EXPECT_EQ(0, TextsNotFrom(host.Session().scene(), en, first)) << first;
    // A reload builds the scene in the new language too.
    ASSERT_EQ(runner.RunText("reload\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(0, TextsNotFrom(host.Session().scene(), en, first)) << first;
  }
  {
    HeadlessHost host(options, trace);
    EXPECT_EQ("en", host.Session().language());
    EXPECT_EQ(0, TextsNotFrom(host.Session().scene(), en, first)) << first;
  }
  {
    options.lang = "ja";
    HeadlessHost host(options, trace);
    EXPECT_EQ("ja", host.Session().language());
  }
  unsetenv("LC_ALL");
  std::filesystem::remove_all(dir);
}

// What the menu's "show what can be touched" outlines: the touch areas a tap would reach in
// the current view, each inside the view, and nothing behind the eye, behind a closed door
// or in the next room through a wall;
// after a turn, the new view's.
TEST(SettingsFlow, TouchableOutlinesAreWhatATapReaches) {
  AppOptions options;
  options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
  options.lang = "en";
  options.store = "memory";
  std::ostringstream trace, out, err;
  HeadlessHost host(options, trace);
  ScriptRunner runner("script.txt", host, out, err);
  const std::string newGame = std::string(TS_TEST_DATA_DIR) + "/../scenarios/lib/new_game.txt";
  auto names = [&] {
    std::string all;
    Scene& scene = host.Session().scene();
    for (const Outline& o : TouchableOutlines(scene, [](Vector2) { return std::string(); })) {
      all += (all.empty() ? "" : " ") + o.object->name();
      EXPECT_TRUE(o.screen.width > 0 && o.screen.height > 0 &&
                  o.screen.x + o.screen.width <= float(scene.services().screenWidth) + 0.5f &&
                  o.screen.y + o.screen.height <= float(scene.services().screenHeight) + 0.5f)
          << o.object->name();
    }
    return all;
  };
  ASSERT_EQ(runner.RunText("include " + newGame + "\n"), 0) << err.str();
  EXPECT_EQ("Table Picture", names());
  ASSERT_EQ(runner.RunText("tap RightButton\n"), 0) << err.str();
  EXPECT_EQ("Door1Body", names());  // its walk area lies behind the closed leaf
}

}  // namespace
}  // namespace ts
