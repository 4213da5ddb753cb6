/*
 * Checks which hint or answer opens for a given game state, and how an advert holds back an answer
 * or a continue. Tests arrange the state through the managers, press the hint or answer button,
 * then read which objects named in HintManager::Situations() are active. AdvertsTest reuses these
 * helpers with a FakeAdverts in place, and lets each test choose when the game is entered, since
 * that decides what the advert delays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "hints/AdvertManager.h"
#include "hints/HintManager.h"
#include "inventory/BookManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class HintsTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Walks the whole table, so comparing the result also proves that no other hint or answer is
  // open. Names come out in table order, and expected lists must follow it: maphint before
  // painthint.
  std::vector<std::string> ShownOf(bool answers) {
    std::vector<std::string> out;
    for (const HintManager::Situation& row : HintManager::Situations()) {
      const char* name = answers ? row.answerName : row.hintName;
      if (Obj(name)->activeSelf()) out.push_back(name);
    }
    return out;
  }
  // Puts away hints and answers alike, so that whatever is shown afterwards comes from a new
  // press.
  void HideAll() {
    for (const HintManager::Situation& row : HintManager::Situations()) {
      Obj(row.hintName)->SetActive(false);
      Obj(row.answerName)->SetActive(false);
    }
  }
  void Open(const char* view) {
    gm().Back();
    gm().MainCamera(false);
    Obj(view)->SetActive(true);
  }
};

TEST_F(HintsTest, EachSituationShowsItsOwnHint) {
  struct Case {
    const char* name;
    // Runs after the scene has been loaded afresh for the case, so it must look objects up when
    // called; a pointer taken earlier would belong to the previous scene.
    std::function<void()> arrange;
    std::vector<std::string> hints;
  };
  const Case cases[] = {
      {"blue box locked", [&] { Open("blueboxcamera"); }, {"bluboxhint"}},
      {"blue box open",
       [&] {
         bluebox().blueboxkeyopen = 1;
         Open("blueboxcamera");
       },
       {}},
      {"block 1 up, the rest right",
       [&] {
         blocks().blockup = {1, 0};
         blocks().flowwater1->SetActive(false);
         Open("block1camera");
       },
       {"waterhint"}},
      {"block 1 up, block 2 up",
       [&] {
         // Only the second block differs from the case above, and that turns waterhint into
         // emitholehint1.
         blocks().blockup = {1, 1};
         blocks().flowwater1->SetActive(false);
         Open("block1camera");
       },
       {"emitholehint1"}},
      {"map", [&] { Open("mapcamera"); }, {"maphint"}},
      {"candles before the crystal", [&] { Open("candle3camera"); }, {"candlehint1"}},
      {"candles after the crystal",
       [&] {
         Obj("warpclystal")->SetActive(false);
         Open("candle1camera");
       },
       {"candlehint2"}},
      {"picture, box open, room dark",
       [&] {
         bluebox().blueboxkeyopen = 1;
         Open("picturecamera");
       },
       {"picturehint2"}},
      {"waterfall before the map", [&] { Open("fallcamera"); }, {}},
      {"statue, chaos on, both books read",
       [&] {
         chaos().chaospower->SetActive(true);
         books().chaosbookread = 1;
         books().itembookread = 1;
         Open("statuecamera");
       },
       {"chaosroomhint2"}},
      {"statue, chaos on, item book unread",
       [&] {
         // The same state as the case above except for the unread item book, which changes the
         // hint from 2 to 3.
         chaos().chaospower->SetActive(true);
         books().chaosbookread = 1;
         Open("statuecamera");
       },
       {"chaosroomhint3"}},
      {"paint pose with a close-up open",
       [&] {
         // The camera's pose alone satisfies the painting's situation, even with the main camera
         // switched off and the map open. Two situations hold at once, so both hints are expected.
         Obj("maincamera")->SetPosition({10, 2.5f, 10});
         Obj("maincamera")->SetLocalEulerAngles({0, 90, 0});
         Open("mapcamera");
       },
       {"maphint", "painthint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is emptied before the load, so nothing an earlier case changed or saved reaches
    // this one.
    store.DeleteAll();
    engine->LoadScene("GameScene");
    EnterGame();
    Frames(1);
    c.arrange();
    // The panel is opened first so that its closing can be observed.
    hints().HintPanelOn();
    hints().HintOn();
    EXPECT_FALSE(Shown("hintpanel")) << "a hint request closes the panel";
    EXPECT_EQ(ShownOf(false), c.hints);
    EXPECT_TRUE(ShownOf(true).empty()) << "hints never show answers";
  }
}

TEST_F(HintsTest, WithoutAnAdvertTheAnswerOpensAtOnce) {
  Open("mapcamera");
  hints().HintPanelOn();
  // No frame runs between the press and the checks: the answer has to open within the call.
  hints().AnswerOn();
  EXPECT_EQ(ShownOf(true), std::vector<std::string>{"mapans"});
  EXPECT_FALSE(Shown("hintpanel"));
}

class AdvertsTest : public HintsTest {
 protected:
  AdvertsTest() {
    // The fake is put in place before the scene is loaded again, so that the scene used by the
    // tests starts with it.
    services.adverts = &fake;
    engine->LoadScene("GameScene");
  }
  // The scene's adverts belong to the fake: they go first.
  ~AdvertsTest() override { engine.reset(); }
  // Replaces the set-up of HintsTest, which would enter the game before a test could prepare saved
  // values or make loads fail.
  void SetUp() override {}
  // A member of the derived class is destroyed before the base's engine, which is why the
  // destructor above resets the engine itself.
  FakeAdverts fake;
};

TEST_F(AdvertsTest, TheFirstAnswerOfASituationWaitsForItsAdvertOncePerSceneLoad) {
  EnterGame();
  Frames(2);
  ASSERT_TRUE(ads().successadload);
  EXPECT_EQ(fake.bannersShown(), 2);
  Open("mapcamera");
  hints().HintPanelOn();
  hints().AnswerOn();
  EXPECT_TRUE(fake.showing());
  EXPECT_TRUE(ShownOf(true).empty()) << "not before the advert closes";
  EXPECT_TRUE(Shown("hintpanel"));
  // Taken before the close, so that the check below counts only the request the close causes,
  // however many came earlier.
  const int requested = fake.interstitialsRequested();
  fake.Close();
  Frames(1);
  EXPECT_EQ(ShownOf(true), std::vector<std::string>{"mapans"});
  EXPECT_FALSE(Shown("hintpanel"));
  EXPECT_EQ(fake.interstitialsRequested(), requested + 1) << "a new one after every close";
  EXPECT_FALSE(Shown("openingpanel")) << "the title stays as it was";
  // With the first answer put away, the second press has to open it again by itself.
  HideAll();
  Frames(1);
  hints().AnswerOn();
  EXPECT_EQ(fake.interstitialsShown(), 1) << "the same situation again: no advert";
  EXPECT_EQ(ShownOf(true), std::vector<std::string>{"mapans"});
  // A new scene load asks for the advert again.
  engine->LoadScene("GameScene");
  EnterGame();
  Frames(2);
  Open("mapcamera");
  hints().AnswerOn();
  // The fake outlives the scene, so its count goes on from 1 to 2.
  EXPECT_EQ(fake.interstitialsShown(), 2);
}

TEST_F(AdvertsTest, ContinueWithAnAdvertLoadedEntersWhenItCloses) {
  // The scene was loaded in the constructor, before these keys existed, so the position has to be
  // read when the game is entered.
  saved::Set(store, saved::kSaveCameraX, 10.0f);
  saved::Set(store, saved::kSaveCameraRot, 90.0f);
  Seconds(1);
  ASSERT_TRUE(ads().successadload);
  opening().PushContinueButton();
  Seconds(0.5f);
  EXPECT_TRUE(fake.showing());
  EXPECT_TRUE(Shown("openingpanel")) << "entered only when the advert closes";
  // The saved x is 10, but the camera stays at 0 while the advert shows: restoring waits for the
  // close as well.
  EXPECT_NEAR(Obj("maincamera")->position().x, 0, 1e-4);
  fake.Close();
  Frames(1);
  EXPECT_FALSE(Shown("openingpanel"));
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_NEAR(Obj("maincamera")->position().x, 10, 1e-4) << "restored once";
}

TEST_F(AdvertsTest, AnAdvertThatFailedCountsAsClosed) {
  // Set before the reload, because the scene loaded in the constructor asked for its advert while
  // loads still succeeded.
  fake.loadsSucceed = false;
  engine->LoadScene("GameScene");
  Seconds(1);
  // Close is not called anywhere in this test, so neither entering nor the answer may depend on
  // it.
  opening().PushStartButton();
  Seconds(0.5f);
  for (int i = 0; i < 3; ++i) TapScreen();
  Seconds(1);
  TapScreen();
  Seconds(0.5f);
  EXPECT_TRUE(Shown("maincamera")) << "entered directly";
  Open("mapcamera");
  hints().AnswerOn();
  EXPECT_EQ(ShownOf(true), std::vector<std::string>{"mapans"}) << "never left on a dead panel";
}

}  // namespace
}  // namespace ts::testing
