/*
 * Plays through the blue and green boxes, the readable books and the table's memo in the hub
 * scene, checking what is shown, the managers' fields and the keys written to the store. Both
 * fixtures enter the game and run a frame, after which the tests touch things through gm() or call
 * a manager directly. A close-up has to be open before its object reacts, so many touches come in
 * pairs: one to move the view, the next to act. Continue is played by writing keys and calling
 * gm().Load().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "inventory/BookManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/GreenBoxManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class BoxesTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Going back first makes this work from whichever view a test is in, since the box is reached
  // through the table's view.
  void OpenBlueBoxPanel() {
    gm().Back();
    gm().TouchTable();
    gm().TouchBlueBox();
  }
};

// In the second case the repeated 1 must clear the run without counting as a new first press. If
// it did count, the 3 1 2 3 2 after it would complete the code and open the box. In the third case
// the leading 2 falls at step 0, so there is nothing to lose and the code after it works.
TEST_F(BoxesTest, TheBlueBoxCodeCountsOnlyUnbrokenRuns) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    bool opens;
  };
  const Case cases[] = {
      {"the code", {1, 3, 1, 2, 3, 2}, true},
      {"a repeated first press resets", {1, 1, 3, 1, 2, 3, 2}, false},
      {"a slip then the code", {2, 1, 3, 1, 2, 3, 2}, true},
      {"one short", {1, 3, 1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An opened box is kept in the store and the press count in the scene, so both are renewed or
    // one case would leak into the next.
    store.DeleteAll();
    engine->LoadScene("GameScene");
    EnterGame();
    OpenBlueBoxPanel();
    ASSERT_TRUE(Shown("blueboxpanel"));
    for (int b : c.presses) bluebox().PushButton(b);
    EXPECT_EQ(bluebox().blueboxkeyopen, c.opens ? 1 : 0);
    EXPECT_EQ(Shown("blueboxpanel"), !c.opens);
    EXPECT_EQ(Shown("tablecamera"), c.opens) << "back to the table when it opens";
    // Tests for the key itself, not its value: nothing may be written until the box opens.
    EXPECT_EQ(saved::Has(store, saved::kBlueBoxKeyOpen), c.opens);
  }
}

TEST_F(BoxesTest, LeavingThePanelForgetsAPartCode) {
  OpenBlueBoxPanel();
  for (int b : {1, 3, 1}) bluebox().PushButton(b);
  // The panel's own close control, then back to the table.
  Obj("blueboxpanel")->SetActive(false);
  gm().Back();
  // Allows a frame for the closed panel to clear its count before pushstep is read.
  Frames(1);
  EXPECT_EQ(bluebox().pushstep, 0);
  gm().TouchBlueBox();
  // 1 3 1 before leaving and 2 3 2 now add up to the whole code, so the box would open here if the
  // first half were remembered.
  for (int b : {2, 3, 2}) bluebox().PushButton(b);
  EXPECT_EQ(bluebox().blueboxkeyopen, 0);
}

TEST_F(BoxesTest, AnOpenBoxGivesItsLidThenItsItemOnceAndFullHandsLeaveItInside) {
  OpenBlueBoxPanel();
  for (int b : BlueBoxManager::kCode) bluebox().PushButton(b);
  // Usable slots start at 1, so kSlots - 1 items fill the hands. The same picture can fill several
  // slots.
  for (int i = 1; i < ItemManager::kSlots; ++i) items().Receive(items().keyimage);
  gm().TouchBlueBox();
  EXPECT_EQ(saved::Get(store, saved::kBlueBoxCapOpen), 1);
  gm().TouchBlueBox();
  EXPECT_TRUE(Shown("warpclystal")) << "full hands: the crystal stays in the box";
  EXPECT_FALSE(saved::Has(store, saved::kWarpClystal));
  // Slot 5 becomes the one free place, which fixes where the crystal must land, both on screen and
  // in the saved slot images.
  items().Empty(5);
  gm().TouchBlueBox();
  EXPECT_FALSE(Shown("warpclystal"));
  EXPECT_EQ(items().SlotOf(items().warpclystalimage), 5);
  EXPECT_EQ(saved::Get(store, saved::kWarpClystal), 1);
  EXPECT_EQ(saved::Get(store, saved::kSaveImages, 5), ItemManager::kWarpClystal);
  gm().TouchBlueBox();
  EXPECT_EQ(items().SlotOf(items().warpclystalimage), 5) << "a third touch does nothing";
}

TEST_F(BoxesTest, TheGreenBoxNeedsTheLightAndOpensOnTheWord) {
  gm().TouchHammerTable();
  EXPECT_TRUE(Shown("notlooktext")) << "in the dark";
  EXPECT_FALSE(Shown("hammertablecamera"));
  // Sets the solved step directly instead of lighting four candles; the table's view goes by this
  // value.
  candles().firestep = CandleManager::kSolved;
  gm().TouchHammerTable();
  gm().TouchGreenBox();
  ASSERT_TRUE(Shown("greenboxpanel"));
  // Both ways round the fifteen letters: 4 back to T, 1 on to B, 9 back to L.
  for (int i = 0; i < 4; ++i) greenbox().PushUp(0);
  EXPECT_EQ(greenbox().words[0]->text, "T");
  greenbox().PushDown(1);
  // Eight steps back leave the third dial on N, one short of L, so the near miss T B N is tested
  // before the word itself.
  for (int i = 0; i < 8; ++i) greenbox().PushUp(2);
  Frames(1);
  EXPECT_EQ(greenbox().greenboxkeyopen, 0) << "T B N";
  greenbox().PushUp(2);
  EXPECT_EQ(greenbox().words[2]->text, "L");
  // The word is noticed during a frame, not inside PushUp, so a frame must run before
  // greenboxkeyopen is read.
  Frames(1);
  EXPECT_EQ(greenbox().greenboxkeyopen, 1) << "no confirming touch";
  EXPECT_FALSE(Shown("greenboxpanel"));
  EXPECT_TRUE(Shown("hammertablecamera"));
  EXPECT_EQ(saved::Get(store, saved::kGreenBoxKeyOpen), 1);
  gm().TouchGreenBox();
  gm().TouchGreenBox();
  EXPECT_FALSE(Shown("hammer"));
  EXPECT_EQ(saved::Get(store, saved::kHammer), 1);
  // Fifteen presses bring a dial round to where it started.
  for (int i = 0; i < GreenBoxManager::kLetters; ++i) greenbox().PushDown(1);
  EXPECT_EQ(greenbox().words[1]->text, "B");
}

TEST_F(BoxesTest, ContinueRestoresEachBoxAtItsStep) {
  saved::Set(store, saved::kBlueBoxKeyOpen, 1);
  saved::Set(store, saved::kBlueBoxCapOpen, 1);
  saved::Set(store, saved::kGreenBoxKeyOpen, 1);
  // Loads into the scene already running, so the three keys alone account for the state checked
  // below.
  gm().Load();
  EXPECT_EQ(bluebox().blueboxkeyopen, 1);
  EXPECT_EQ(greenbox().greenboxkeyopen, 1);
  gm().TouchTable();
  gm().TouchBlueBox();
  EXPECT_FALSE(Shown("blueboxpanel")) << "a solved code never opens the panel again";
  EXPECT_FALSE(Shown("warpclystal")) << "the lid was open: the touch took the crystal";
}

class BooksTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Joins the numbers of the pages showing, so a result of "1" also proves that the others are
  // hidden. Two pages at once would give "01" and none an empty string.
  std::string Page(const char* text, int pages) {
    std::string out;
    for (int i = 0; i < pages; ++i)
      if (Shown(std::string(text) + "page" + std::to_string(i))) out += std::to_string(i);
    return out;
  }
};

TEST_F(BooksTest, TheItemBookComesDownWithGravityOnceThenReads) {
  // Kept for the whole test: the reloaded scene puts the book back at this height, so up.y - 3.2
  // after Load also shows that the drop was applied just once.
  const Vector3 up = Obj("itembook")->position();
  gm().TouchBook(BookManager::kItemBook);
  EXPECT_TRUE(Shown("itembookcamera"));
  EXPECT_FALSE(Shown("itembooktext"));
  gm().TouchBook(BookManager::kItemBook);
  EXPECT_TRUE(Shown("notreadtext"));
  magic().MagicHoldCheck(MagicManager::kGravity);
  gm().TouchBook(BookManager::kItemBook);
  EXPECT_EQ(saved::Get(store, saved::kBookUp), 0) << "saved at the touch";
  EXPECT_TRUE(Shown("guard"));
  // The drop takes two steps of 1.6, at 0.5 s and 1.0 s, and the controls stay locked until 1.5 s.
  Seconds(0.5f);
  EXPECT_NEAR(Obj("itembook")->position().y, up.y - 1.6f, 1e-4);
  Seconds(0.5f);
  EXPECT_NEAR(Obj("itembook")->position().y, up.y - 3.2f, 1e-4);
  EXPECT_TRUE(Shown("guard"));
  Seconds(0.5f);
  EXPECT_FALSE(Shown("guard"));
  const Quaternion down = Obj("itembook")->rotation();
  gm().Back();
  gm().TouchBook(BookManager::kItemBook);
  EXPECT_TRUE(Shown("itembooktext")) << "read from the main view once down";
  EXPECT_EQ(saved::Get(store, saved::kItemBook), 1);

  // Continue: the lowered pose at once.
  engine->LoadScene("GameScene");
  Frames(1);
  gm().Load();
  EXPECT_NEAR(Obj("itembook")->position().y, up.y - 3.2f, 1e-4);
  const Quaternion restored = Obj("itembook")->rotation();
  // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
  // because q and -q turn alike; hence the absolute value.
  EXPECT_NEAR(std::abs(down.x * restored.x + down.y * restored.y + down.z * restored.z +
                       down.w * restored.w),
              1, 1e-4);
  EXPECT_EQ(books().itembookread, 1);
}

TEST_F(BooksTest, TextsOpenOnTheirFirstPageAndTapsTurnToTheLast) {
  // Going straight to the book manager with both flags false opens the text without bringing the
  // book down first.
  books().TouchBook(BookManager::kItemBook, false, false);
  Frames(1);
  EXPECT_EQ(Page("itembooktext", 3), "0");
  TapScreen();
  EXPECT_EQ(Page("itembooktext", 3), "1");
  EXPECT_FALSE(Shown("itembooktextbackbutton"));
  TapScreen();
  // One tap more than there are pages to turn: 0, 1, 2 and then still 2, with no wrap to the first
  // page.
  TapScreen();
  EXPECT_EQ(Page("itembooktext", 3), "2");
  EXPECT_TRUE(Shown("itembooktextbackbutton"));
  Obj("itembooktext")->SetActive(false);
  Frames(1);
  books().TouchBook(BookManager::kItemBook, false, false);
  EXPECT_EQ(Page("itembooktext", 3), "0") << "reopened on its first page";
  EXPECT_FALSE(Shown("itembooktextbackbutton"));
  Obj("itembooktext")->SetActive(false);
  books().TouchBook(BookManager::kChaosHintBook, false, false);
  Frames(1);
  TapScreen();
  EXPECT_TRUE(Shown("chaoshintbooktextbackbutton"));
  EXPECT_EQ(saved::Get(store, saved::kChaosBook), 1);
  gm().TouchBook(BookManager::kMemoryBook);
  EXPECT_FALSE(Shown("memorytext")) << "the memory book is read only in close-ups";
}

TEST_F(BooksTest, TheMemoPointsAtThePictureBeforeAndAfterTheCrystal) {
  gm().TouchMemo();
  EXPECT_FALSE(Shown("memobeforetext")) << "only from the table's view";
  gm().TouchTable();
  gm().TouchMemo();
  EXPECT_TRUE(Shown("memobeforetext"));
  // Hiding the object is enough, as the memo chooses its text by whether the crystal shows, not by
  // what the hands hold.
  Obj("warpclystal")->SetActive(false);
  gm().TouchMemo();
  EXPECT_TRUE(Shown("memoaftertext"));
}

}  // namespace
}  // namespace ts::testing
