/*
 * Drives the tutorial pages and the remembered-clue list through the hub scene, then checks scene
 * objects, manager fields and saved values. TutorialTest enters the tutorial in its set-up, so its
 * tests begin on page 0. MemoriesTest swaps in an engine whose scene carries a small clue table,
 * and its tests enter the game themselves. The usual pattern is to act, run a frame so the
 * managers can react, then check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "frontend/TutorialManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MemoryManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class TutorialTest : public HubTest {
 protected:
  void SetUp() override {
    Seconds(1);
    opening().PushTutorialButton();
    Seconds(0.5f);
    Frames(1);
  }
  // Red alone stands for brightness, so a tint that changed only green or blue would not be
  // noticed here.
  float Brightness(const char* o) { return Obj(o)->GetComponent<UIElement>()->color.r; }
  std::string Label() { return Obj("nextbuttontext")->GetComponent<UIElement>()->text; }
};

TEST_F(TutorialTest, EachPageBrightensWhatItExplainsAndDimsTheRest) {
  EXPECT_TRUE(gm().tutorialmode);
  // The lists are samples: a control named in neither list is not checked on that page.
  struct Page {
    std::vector<const char*> bright;
    std::vector<const char*> dim;
  };
  const Page pages[] = {
      {{"leftbutton", "rightbutton"}, {"menubutton", "item1back", "gravityback"}},
      {{"item1back", "item0"}, {"leftbutton", "menubutton", "fireback"}},
      {{"gravityback", "freezeback", "fireback"}, {"item1back", "menubutton"}},
      {{"menubutton"}, {"leftbutton", "item1back", "freezeback"}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The set-up already opened page 0, so four pages need only three pushes.
    if (i > 0) {
      tutorial().PushNextButton();
      Frames(1);
    }
    EXPECT_TRUE(Shown("about" + std::to_string(i)));
    for (const char* b : pages[i].bright) EXPECT_FLOAT_EQ(Brightness(b), 1) << b;
    for (const char* d : pages[i].dim) EXPECT_FLOAT_EQ(Brightness(d), 0.2f) << d;
    EXPECT_EQ(Label(), i == 3 ? "終了" : "次へ");
  }
  tutorial().PushBackButton();
  Frames(1);
  EXPECT_TRUE(Shown("about2"));
}

TEST_F(TutorialTest, TheControlsAreInertAndBothEndsGoBackToTheTitle) {
  // The store is emptied first so that any key written by the three calls below shows up as the
  // only content.
  store.DeleteAll();
  gm().RightTurn();
  gm().MenuPanelOn();
  items().ItemHoldCheck(0);
  EXPECT_NEAR(Yaw(), 0, 1e-3);
  EXPECT_FALSE(Shown("menupanel"));
  EXPECT_FALSE(Shown("itemhold0"));
  EXPECT_TRUE(store.values().empty()) << "the tutorial changes nothing saved";
  // Three pushes go from page 0 to page 3; the fourth, on the last page, is the one that leaves
  // the tutorial.
  for (int i = 0; i < 3; ++i) tutorial().PushNextButton();
  tutorial().PushNextButton();
  Frames(1);
  EXPECT_TRUE(Shown("openingpanel")) << "the last page's next button reloads";
  EXPECT_FALSE(gm().tutorialmode);
  Seconds(1);
  opening().PushTutorialButton();
  Seconds(0.6f);
  tutorial().PushBackButton();
  Frames(1);
  EXPECT_TRUE(Shown("openingpanel")) << "the first page's back button reloads";
  // No game has been entered in this test, so the title must not offer to continue one.
  EXPECT_FALSE(Shown("continuebutton"));
}

class MemoriesTest : public HubTest {
 protected:
  MemoriesTest() {
    // Two clues: the dial view shows the clover mark (flag 1), the dark room's painting the
    // lion; the list is restored when the main view first shows.
    engine = std::make_unique<Engine>(
        services,
        [](const std::string& name, Services& s) {
          // The table is set while the scene is built, so a later LoadScene gets it too. Set once
          // on the finished scene, it would be lost at the next load.
          return BuildHubScene(name, s, [](Scene& sc) {
            auto* m = sc.ComponentsOf<MemoryManager>()[0];
            // The three lists go by the same index: the door key view belongs to the clover mark
            // and flag 1, the statue view to the dragon paper and flag 16.
            m->remembertriggers = {sc.Find("doorkeycamera"), sc.Find("paint"),
                                   sc.Find("statuecamera")};
            m->rememberpictures = {sc.FindPicture("clovermark"), sc.FindPicture("lion"),
                                   sc.FindPicture("dragonpaper")};
            m->rememberflags = {1, -1, 16};
            m->restorewhen = sc.Find("maincamera");
          });
        },
        "GameScene");
  }
  // Pictures are compared by address, not by content.
  const Picture* Slot(int i) { return memories().memoryimages()[i]->picture; }
  const Picture* Pic(const char* name) { return scene().FindPicture(name); }
};

TEST_F(MemoriesTest, ASeenClueIsRememberedOnceAndShownLarge) {
  Frames(1);
  Obj("doorkeycamera")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Slot(0), Pic("none")) << "nothing is remembered on the title";
  // The view is switched off before the game starts, so that switching it on below is a new
  // sighting. It then stays on for two frames, and the clue must still fill only one slot.
  Obj("doorkeycamera")->SetActive(false);
  EnterGame();
  Frames(1);
  Obj("doorkeycamera")->SetActive(true);
  Frames(2);
  EXPECT_EQ(Slot(0), Pic("clovermark"));
  EXPECT_EQ(Slot(1), Pic("none")) << "once";
  EXPECT_TRUE(memories().hintflags[1]);
  // Saved slots hold picture-table rows, and row 0 is the clover mark itself. An empty slot
  // therefore needs its own value, kEmptySaved.
  EXPECT_EQ(saved::Get(store, saved::kSaveMemoryImages, 0), 0);
  EXPECT_EQ(saved::Get(store, saved::kSaveMemoryImages, 1), MemoryManager::kEmptySaved);
  EXPECT_EQ(saved::Get(store, saved::kSaveMemoryFlags, 1), 1);
  // Object names count from 1 and slots from 0: memory1 belongs to Slot(0).
  EXPECT_TRUE(Shown("memory1"));
  EXPECT_FALSE(Shown("memory2"));
  EXPECT_EQ(Obj("bigimage")->GetComponent<UIElement>()->picture, Pic("clovermark"))
      << "slot 1 large from the first frame, nothing marked";
  EXPECT_FALSE(Shown("memory1hold"));

  // Two clues appear in the same frame and take the next free slots in table order.
  Obj("paint")->SetActive(true);
  Obj("statuecamera")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Slot(1), Pic("lion"));
  EXPECT_EQ(Slot(2), Pic("dragonpaper"));
  memories().PushRememberButton();
  EXPECT_TRUE(Shown("memorylist"));
  memories().MemoryHold<2>();
  EXPECT_TRUE(Shown("memory2hold"));
  EXPECT_EQ(Obj("bigimage")->GetComponent<UIElement>()->picture, Pic("lion"));
  // The third slot holds the dragon paper, which is shown through its own object instead of the
  // big image.
  memories().MemoryHold<3>();
  EXPECT_FALSE(Shown("camerabigimage"));
  EXPECT_TRUE(Shown("dragonhintimage"));
  memories().MemoryHold<9>();
  EXPECT_TRUE(Shown("memory3hold")) << "an empty slot changes nothing";
  memories().PushRememberButton();
  EXPECT_FALSE(Shown("memory3hold")) << "opening the list clears the selection";
}

TEST_F(MemoriesTest, ContinueRestoresTheListAndAFreshGameHasNone) {
  saved::Set(store, saved::kSaveMemoryImages, 0, 14);
  saved::Set(store, saved::kSaveMemoryImages, 1, MemoryManager::kEmptySaved);
  saved::Set(store, saved::kSaveMemoryImages, 2, 77);
  saved::Set(store, saved::kSaveMemoryFlags, 9, 1);
  std::vector<std::string> told;
  // The reporter is set before entering, because the saved list is restored when the main view
  // appears.
  services.report = [&](std::string_view m) { told.emplace_back(m); };
  EnterGame();
  Frames(1);
  EXPECT_EQ(Slot(0), Pic("lion"));
  EXPECT_EQ(Slot(1), Pic("none"));
  EXPECT_EQ(Slot(2), Pic("none")) << "a value outside the table loads empty";
  EXPECT_EQ(Slot(3), Pic("none")) << "a slot never saved is empty, not a clover mark";
  EXPECT_TRUE(memories().hintflags[9]);
  // Only 77 is worth a message: 14 is a valid row, and kEmptySaved and missing keys are ordinary
  // empty slots.
  EXPECT_EQ(told.size(), 1u);

  store.DeleteAll();
  engine->LoadScene("GameScene");
  EnterGame();
  Frames(1);
  for (int i = 0; i < MemoryManager::kSlots; ++i) EXPECT_EQ(Slot(i), Pic("none")) << i;
  EXPECT_FALSE(memories().hintflags[9]);
}

}  // namespace
}  // namespace ts::testing
