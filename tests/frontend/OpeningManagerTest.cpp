/*
 * Drives the title screen through its buttons and timed steps, and checks which objects show, what
 * the store holds and how many clicks were heard. A press on Start, Continue or Tutorial takes
 * effect about half a second later, so the tests advance frames to just before or after that
 * moment. The store outlives a scene load, which lets a test save in one scene and look for
 * Continue in the next. Start erases the store, Continue moves the camera to the saved place, and
 * the tutorial does neither.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>

#include "core/SavedKeys.h"
#include "frontend/OpeningManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class OpeningManagerTest : public HubTest {
 protected:
  // The tutorial also shows the main view and the item list, so it is the hidden magic list that
  // tells the real game apart from it.
  bool InGame() {
    return !Shown("openingpanel") && Shown("maincamera") && Shown("leftbutton") &&
           Shown("rightbutton") && Shown("itemlist") && Shown("menubutton") &&
           !Shown("magiclist") && !Shown("backbutton");
  }
  // From scene start to the go line.
  void PlayOpeningText() {
    // The waits follow the screen's own timing: one second until the buttons appear, half a second
    // from the press to page 1, a tap for each of pages 2 to 4, then one second to the go line.
    Seconds(1);
    opening().PushStartButton();
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) TapScreen();
    Seconds(1);
  }
};

TEST_F(OpeningManagerTest, ButtonsAppearAfterOneSecond) {
  for (bool savedGame : {false, true}) {
    store.DeleteAll();
    // Zero is a valid saved turn, so Continue must depend on the key being present and not on its
    // value.
    if (savedGame) saved::Set(store, saved::kSaveCameraRot, 0.0f);
    engine->LoadScene("GameScene");
    Seconds(0.95f);
    EXPECT_FALSE(Shown("startbutton"));
    Seconds(0.05f);
    EXPECT_TRUE(Shown("startbutton"));
    EXPECT_TRUE(Shown("tutorialbutton"));
    EXPECT_EQ(Shown("continuebutton"), savedGame);
    EXPECT_TRUE(Shown("title"));
    EXPECT_FALSE(Shown("maincamera"));
  }
}

TEST_F(OpeningManagerTest, NewGameErasesAtOnceThenPlaysThePages) {
  saved::Set(store, saved::kSaveCameraRot, 90.0f);
  saved::Set(store, saved::kMap, 1);
  Seconds(1);
  opening().PushStartButton();
  // No frame has run since the press, so the erasing happens inside the button call and not after
  // the half second.
  EXPECT_TRUE(store.values().empty()) << "erased before any page is shown";
  EXPECT_EQ(audio.Count("click"), 1);

  // Taps in the gap before page 1 do nothing.
  TapScreen();
  TapScreen();
  // Half a second is 30 frames. Taking off 4 for the two taps and 1 more stops exactly one frame
  // before page 1 is due.
  Frames(30 - 4 - 1);
  EXPECT_FALSE(Shown("text1"));
  Frames(1);
  EXPECT_TRUE(Shown("text1"));
  EXPECT_FALSE(Shown("title"));
  EXPECT_FALSE(Shown("text2"));

  for (const char* page : {"text2", "text3", "text4"}) {
    TapScreen();
    EXPECT_TRUE(Shown(page)) << page;
  }
  EXPECT_TRUE(Shown("text1")) << "earlier pages stay";

  // Before the go line a tap does nothing.
  TapScreen();
  EXPECT_FALSE(Shown("gotext"));
  // The second counts from the tap that opened page 4, and three of its 60 frames have already
  // gone by in that tap and the idle one.
  Seconds(1 - 3 * kFrame);
  EXPECT_TRUE(Shown("gotext"));
  EXPECT_FALSE(InGame());

  TapScreen();
  // One click is from Start and one from this tap; the page taps and the idle taps were silent.
  EXPECT_EQ(audio.Count("click"), 2);
  Seconds(0.5f);
  EXPECT_TRUE(InGame());
  EXPECT_TRUE(store.values().empty()) << "entering does not restore or write";
}

TEST_F(OpeningManagerTest, OnlyTheFirstTitlePressCounts) {
  // A second press within the first one's half second used to act on the game the first
  // had begun: Continue would restore the store Start had just erased, a second tutorial
  // entry would switch the main view on over a close-up.
  struct Case {
    const char* name;
    void (OpeningManager::*first)();
    void (OpeningManager::*second)();
  };
  const Case cases[] = {
      {"start then continue", &OpeningManager::PushStartButton,
       &OpeningManager::PushContinueButton},
      {"start twice", &OpeningManager::PushStartButton, &OpeningManager::PushStartButton},
      {"continue then start", &OpeningManager::PushContinueButton,
       &OpeningManager::PushStartButton},
      {"tutorial twice", &OpeningManager::PushTutorialButton,
       &OpeningManager::PushTutorialButton},
      {"tutorial then continue", &OpeningManager::PushTutorialButton,
       &OpeningManager::PushContinueButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.DeleteAll();
    saved::Set(store, saved::kSaveCameraX, 10.0f);
    saved::Set(store, saved::kSaveCameraRot, 90.0f);
    engine->LoadScene("GameScene");
    // The audio record is shared by the cases, so clicks from the previous one would spoil the
    // count below.
    audio.played.clear();
    Seconds(1);
    (opening().*c.first)();
    // A quarter of a second lands in the middle of the first press's wait, when its effect is
    // still pending.
    Seconds(0.25f);
    (opening().*c.second)();
    EXPECT_EQ(audio.Count("click"), 1) << "the second press is not even heard";
    Seconds(1);
    if (c.first == &OpeningManager::PushStartButton) {
      EXPECT_FALSE(opening().continuemode);
      EXPECT_TRUE(Shown("text1"));
      EXPECT_TRUE(store.values().empty()) << "the new game stays a new game";
      // The store held x = 10 before Start, so a camera still at 0 shows that the late Continue
      // restored nothing.
      EXPECT_NEAR(Obj("maincamera")->position().x, 0, 1e-4);
    } else if (c.first == &OpeningManager::PushContinueButton) {
      EXPECT_FALSE(Shown("text1"));
      EXPECT_NEAR(Obj("maincamera")->position().x, 10, 1e-4) << "restored once";
      EXPECT_TRUE(saved::Has(store, saved::kSaveCameraRot));
    } else {
      EXPECT_TRUE(Shown("tutorialpanel"));
      EXPECT_TRUE(gm().tutorialmode);
      // A close-up opened in the tutorial stays open: no second entry switches the main
      // view back on.
      gm().TouchTable();
      Seconds(1);
      EXPECT_TRUE(Shown("tablecamera"));
      EXPECT_FALSE(Shown("maincamera"));
    }
  }
}

TEST_F(OpeningManagerTest, ATurnTriedInTheTutorialWritesNothing) {
  Seconds(1);
  opening().PushTutorialButton();
  Seconds(0.5f);
  Frames(1);  // a touch comes in a frame after the tutorial opened
  // Emptying the store here means that anything found in it afterwards was written by the turn.
  store.DeleteAll();
  gm().RightTurn();
  EXPECT_TRUE(store.values().empty()) << "no Continue for a game never played";
}

TEST_F(OpeningManagerTest, ContinueRestoresOnceEvenWhenPressedTwice) {
  saved::Set(store, saved::kSaveCameraX, 10.0f);
  saved::Set(store, saved::kSaveCameraRot, 270.0f);
  Seconds(1);
  opening().PushContinueButton();
  opening().PushContinueButton();
  EXPECT_TRUE(opening().continuemode);
  EXPECT_EQ(audio.Count("click"), 1);
  // This runs 29 of the 30 frames, so the next single frame pins the exact moment of entry.
  Seconds(0.5f - kFrame);
  EXPECT_FALSE(InGame());
  Frames(1);
  EXPECT_TRUE(InGame());
  Seconds(1);
  EXPECT_NEAR(Obj("maincamera")->position().x, 10, 1e-4) << "moved once, not twice";
  EXPECT_LT(AngleGap(Yaw(), 270), 1e-3);
}

TEST_F(OpeningManagerTest, TurnRestartContinue) {
  // A single turn is enough to make a saved game: after the reload Continue is offered and brings
  // back a yaw of 90 with the camera still at the origin.
  EnterGame();
  gm().RightTurn();
  Reload();
  Seconds(1);
  EXPECT_TRUE(Shown("continuebutton"));
  opening().PushContinueButton();
  Seconds(0.5f);
  ASSERT_TRUE(InGame());
  EXPECT_LT(AngleGap(Yaw(), 90), 1e-3);
  EXPECT_NEAR(Obj("maincamera")->position().x, 0, 1e-4);
  EXPECT_NEAR(Obj("maincamera")->position().z, 0, 1e-4);

  // A new game from a title that offered Continue loses the saved game at once.
  Reload();
  Seconds(1);
  opening().PushStartButton();
  EXPECT_FALSE(saved::Has(store, saved::kSaveCameraRot));
  Reload();
  Seconds(1);
  EXPECT_FALSE(Shown("continuebutton"));
}

TEST_F(OpeningManagerTest, TutorialButtonOpensTheTutorialOverTheMainView) {
  // The saved x of 10 serves both checks at the end: a restore would move the camera away from 0,
  // and an erase would remove the key.
  saved::Set(store, saved::kSaveCameraX, 10.0f);
  saved::Set(store, saved::kSaveCameraRot, 90.0f);
  Seconds(1);
  opening().PushTutorialButton();
  EXPECT_EQ(audio.Count("click"), 1);
  Seconds(0.5f);
  EXPECT_FALSE(Shown("openingpanel"));
  EXPECT_TRUE(Shown("tutorialpanel"));
  for (const char* o : {"magiclist", "itemlist", "menubutton", "maincamera", "leftbutton"})
    EXPECT_TRUE(Shown(o)) << o;
  EXPECT_NEAR(Obj("maincamera")->position().x, 0, 1e-4) << "nothing restored";
  EXPECT_TRUE(saved::Has(store, saved::kSaveCameraX)) << "nothing erased";
}

TEST_F(OpeningManagerTest, AllDeleteErasesOnly) {
  saved::Set(store, saved::kMap, 1);
  Frames(1);
  opening().AllDelete();
  EXPECT_TRUE(store.values().empty());
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(Shown("title"));
}

TEST_F(OpeningManagerTest, GoLinePulsesFromSceneStartAndStaysReadable) {
  auto* go = Obj("go")->GetComponent<UIElement>();
  go->textColor = {0.2f, 0.4f, 0.6f, 1};
  float lowest = 1, highest = 0;
  // Two seconds at 3.75 radians a second cover 7.5 radians, more than a full turn of the sine, so
  // both its lowest and highest points are passed. At n = 1 the angle is 0.0625 and the expected
  // alpha about 0.766.
  for (int n = 1; n <= 120; ++n) {
    Frames(1);
    // 3.75 radians a second from the first frame on, between half and full strength.
    EXPECT_NEAR(go->textColor.a, 0.75f + 0.25f * std::sin(n * kFrame * 3.75f), 1e-4) << n;
    lowest = std::min(lowest, go->textColor.a);
    highest = std::max(highest, go->textColor.a);
  }
  EXPECT_FLOAT_EQ(go->textColor.r, 0.2f);
  EXPECT_FLOAT_EQ(go->textColor.b, 0.6f);
  EXPECT_GE(lowest, 0.5f);
  EXPECT_GT(highest, 0.95f);
}

TEST_F(OpeningManagerTest, LaterGoLineTapsDoNotEnterTheGameAgain) {
  PlayOpeningText();
  ASSERT_TRUE(Shown("gotext"));
  TapScreen();
  TapScreen();
  Seconds(0.5f - 2 * kFrame);
  ASSERT_TRUE(InGame());
  // The table is opened right after the first tap's entry. If the second tap had queued an entry
  // of its own, it would fall due within the next half second and switch the main view on again.
  gm().TouchTable();
  Seconds(0.5f);
  EXPECT_FALSE(Shown("maincamera")) << "the pending entry must not reopen the main view";
  EXPECT_TRUE(Shown("tablecamera"));
  // Start and both go line taps are heard; the second tap clicks although it starts nothing.
  EXPECT_EQ(audio.Count("click"), 3);
}

}  // namespace
}  // namespace ts::testing
