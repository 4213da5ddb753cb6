#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "core/SaveCode.h"
#include "core/SavedKeys.h"
#include "frontend/SaveCodeManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {
namespace {

AppOptions GameOn(const std::filesystem::path& save) {
  AppOptions options;
  options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
  options.lang = "en";
  options.store = save.string();
  return options;
}

void Play(HeadlessHost& host, const std::string& script) {
  std::ostringstream out, err;
  ScriptRunner runner("script.txt", host, out, err);
  ASSERT_EQ(runner.RunText(script), 0) << err.str();
}

std::string TapsFor(const std::string& shown) {
  std::string taps;
  for (char c : shown)
    if (c != '-' && c != '\n') taps += std::string("tap CodeKey") + c + "\n";
  return taps;
}

constexpr const char* kIntoTheGame = "wait 1.1\ntap StartButton\nwait 0.6\n"
                                     "tapat 540 1000\ntapat 540 1000\ntapat 540 1000\n"
                                     "wait 1.1\ntap GoLine\nwait 0.6\n";

// A game played on one device, its code read off the menu and typed on the keypad of
// another: after the confirmation the second device's Continue plays the first one's game.
TEST(SaveCodeFlow, ACodeTypedOnAnotherDeviceRestoresItsGame) {
  const auto dir = std::filesystem::path(testing::TempDir());
  const auto first = dir / "ts_code_first.sqlite3", second = dir / "ts_code_second.sqlite3";
  std::filesystem::remove(first);
  std::filesystem::remove(second);

  std::string shown, code;
  {
    HeadlessHost host(GameOn(first), std::cout);
    Play(host, std::string(kIntoTheGame) +
                   "tap LeftButton\ntap LeftButton\ntap Map\ntap BackButton\n"
                   "tap MenuButton\ntap SaveCodeButton\nexpect active SaveCodePanel\n");
    Scene& scene = host.GameEngine().scene();
    shown = scene.Find("SaveCodeText")->GetComponent<UIElement>()->text;
    code = savecode::Encode(*host.GameEngine().services().store);
    Play(host, "tap SaveCodeClose\nexpect inactive SaveCodePanel\nexpect active MenuPanel\n");
  }
  ASSERT_FALSE(shown.empty());

  HeadlessHost other(GameOn(second), std::cout);
  // A different game there, which the code replaces only once confirmed.
  Play(other, std::string(kIntoTheGame) + "tap RightButton\n" +
                  "tap MenuButton\ntap EnterCodeButton\nexpect active EnterCodePanel\n" +
                  TapsFor(shown) + "tap CodeSubmit\nexpect active CodeConfirmPanel\n" +
                  "tap CodeConfirmCancel\nexpect inactive CodeConfirmPanel\n" +
                  "expect float savecamerarot 90\n" +
                  "tap CodeSubmit\ntap CodeConfirm\nwait 0.1\nexpect active TitlePanel\n");
  // The first device's saved game; the title's scene load adds only its defaults for
  // keys the game had not written yet.
  std::vector<savecode::Entry> entries;
  std::string error;
  ASSERT_EQ(savecode::Decode(code, entries, error), savecode::Refusal::None) << error;
  Store& restored = *other.GameEngine().services().store;
  for (const savecode::Entry& e : entries) {
    ASSERT_TRUE(restored.HasKey(e.key)) << e.key;
    if (e.isFloat)
      EXPECT_EQ(restored.GetFloat(e.key), e.floatValue) << e.key;
    else
      EXPECT_EQ(restored.GetInt(e.key), e.value) << e.key;
  }
  Play(other, "expect float savecamerarot 180\nexpect int Map 1\n"
              "wait 1.1\ntap ContinueButton\nwait 0.6\nexpect active MainCamera\n"
              "expect pose MainCamera 0 2.5 0 180\n");
  std::filesystem::remove(first);
  std::filesystem::remove(second);
}

// Every key of the table held, as a game near its end holds them: the code is longer
// than the field's four lines, which keep its last symbols in sight, and it is taken whole.
TEST(SaveCodeFlow, ACodeLongerThanTheFieldIsTypedWhole) {
  const auto save = std::filesystem::path(testing::TempDir()) / "ts_code_long.sqlite3";
  std::filesystem::remove(save);
  HeadlessHost host(GameOn(save), std::cout);
  Play(host, kIntoTheGame);
  Store& store = *host.GameEngine().services().store;
  for (const saved::KeyInfo& k : saved::kAllKeys)
    for (int i = k.first; i <= (k.family ? k.last : 0); ++i) {
      const std::string key = std::string(k.name) + (k.family ? std::to_string(i) : "");
      if (k.isFloat)
        store.SetFloat(key, 90.0f);
      else
        store.SetInt(key, 2);
    }
  store.EndFrame();
  std::string symbols;
  for (char c : savecode::Encode(store))
    if (c != '-') symbols += c;
  ASSERT_GT(symbols.size(), 64u);
  ASSERT_LE(symbols.size(), SaveCodeManager::kMaxSymbols);

  Play(host, "tap MenuButton\ntap EnterCodeButton\n" + TapsFor(symbols));
  const std::string field =
      host.GameEngine().scene().Find("EnterCodeText")->GetComponent<UIElement>()->text;
  EXPECT_LE(std::count(field.begin(), field.end(), '\n'), 3) << field;
  const std::string all = SaveCodeManager::Layout(symbols);
  EXPECT_EQ(field.substr(field.rfind('\n')), all.substr(all.rfind('\n'))) << field;
  Play(host, "tap CodeSubmit\nexpect active CodeConfirmPanel\n");
  std::filesystem::remove(save);
}

// A code typed wrong says why and leaves the saved game as it was.
TEST(SaveCodeFlow, ARefusedCodeSaysWhyAndChangesNothing) {
  const auto save = std::filesystem::path(testing::TempDir()) / "ts_code_refused.sqlite3";
  std::filesystem::remove(save);
  HeadlessHost host(GameOn(save), std::cout);
  Play(host, std::string(kIntoTheGame) + "tap RightButton\ntap MenuButton\n");
  Store& store = *host.GameEngine().services().store;
  const std::string before = savecode::Encode(store);
  std::string good;
  for (char c : before)
    if (c != '-') good += c;
  std::string altered = good;
  altered[6] = altered[6] == '2' ? '3' : '2';
  struct Case {
    std::string taps, shown;
  };
  const Case cases[] = {
      {"tap CodeSubmit\n", ""},  // nothing typed: nothing said
      {"tap CodeKey2\ntap CodeKey3\ntap CodeSubmit\n", "CodeRefusedShort"},
      {TapsFor(altered) + "tap CodeSubmit\n", "CodeRefusedDamaged"},
      {TapsFor(good) + "tap CodeKey2\ntap CodeSubmit\n", "CodeRefusedDamaged"},
      // The typing mended with the delete key is accepted again.
      {TapsFor(good) + "tap CodeKey2\ntap CodeDelete\ntap CodeSubmit\n", "CodeConfirmPanel"},
  };
  for (const Case& c : cases) {
    Play(host, "tap EnterCodeButton\n" + c.taps);
    for (const char* shown :
         {"CodeRefusedShort", "CodeRefusedDamaged", "CodeRefusedVersion", "CodeConfirmPanel"})
      EXPECT_EQ(host.GameEngine().scene().Find(shown)->activeSelf(), c.shown == shown)
          << c.taps << shown;
    if (c.shown == "CodeConfirmPanel") Play(host, "tap CodeConfirmCancel\n");
    Play(host, "tap EnterCodeClose\nexpect inactive EnterCodePanel\n");
    EXPECT_EQ(savecode::Encode(store), before) << c.taps;
  }
  std::filesystem::remove(save);
}

}  // namespace
}  // namespace ts
