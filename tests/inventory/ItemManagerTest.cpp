/*
 * Checks the six-slot inventory: holding and inspecting items, closing gaps, combining spheres,
 * refusing items when full, and restoring saved slots. Tests lay out the slots with Put, call the
 * manager, and read them back with Slots as picture-table rows, so a whole inventory compares as
 * one Row. A slot's content is the picture it shows. Markers and check panels are separate
 * objects, reduced by Held and OpenCheck to a single index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

using Row = std::vector<int>;  // items of the six slots by picture-table row, 0 empty

class ItemManagerTest : public HubTest {
 protected:
  void SetUp() override { EnterGame(); }

  // Writes the pictures directly, past Receive: nothing is saved, no sound plays, and the slot
  // objects do not follow until something else updates them. The row needs an entry for each of
  // the six slots.
  void Put(const Row& row) {
    for (int i = 0; i < ItemManager::kSlots; ++i)
      items().itemimages[i]->picture = items().sprites[row[i]];
  }
  // Finds each slot's picture in the table by address. A picture that is not in the table gives
  // -1, which matches no expected row and so fails the comparison.
  Row Slots() {
    Row out;
    for (int i = 0; i < ItemManager::kSlots; ++i) {
      const Picture* p = items().SlotPicture(i);
      int row = -1;
      for (int k = 0; k < ItemManager::kItemCount; ++k)
        if (items().sprites[k] == p) row = k;
      out.push_back(row);
    }
    return out;
  }
  // Looks at every marker instead of stopping at the first, so that two held slots are reported;
  // -1 means none is held.
  int Held() {
    int held = -1;
    for (int i = 0; i < ItemManager::kSlots; ++i)
      if (items().itemholds[i]->activeSelf()) {
        EXPECT_EQ(held, -1) << "two markers shown";
        held = i;
      }
    return held;
  }
  // The result is an index into kCheckPanels, not a slot number; -1 means no panel is open.
  int OpenCheck() {
    int open = -1;
    for (int i = 0; i < 9; ++i)
      if (Shown(kCheckPanels[i])) {
        EXPECT_EQ(open, -1) << "two check panels shown";
        open = i;
      }
    return open;
  }
  // Sets the marker without a tap, so no check panel can open as a side effect.
  void Hold(int slot) {
    items().ItemHoldReset();
    items().itemholds[slot]->SetActive(true);
  }
  // These are picture-table rows, so they compare directly with the result of Slots and with the
  // saved values.
  static constexpr int W = ItemManager::kWand, C = ItemManager::kWarpClystal,
                       L = ItemManager::kLightSphereOn, H = ItemManager::kHammer,
                       K = ItemManager::kKey, D = ItemManager::kDarkSphere,
                       X = ItemManager::kChaosSphere;
};

TEST_F(ItemManagerTest, UsingAnItemClosesOneGapInReceivedOrder) {
  struct Case {
    const char* name;
    Row before;
    int used;  // the slot emptied before UseItem, or -1 for none
    Row after;
  };
  const Case cases[] = {
      {"the key from the middle", {W, K, H, 0, 0, 0}, 1, {W, H, 0, 0, 0, 0}},
      {"the first of a full row", {W, K, H, L, D, C}, 0, {K, H, L, D, C, 0}},
      {"the last occupied slot", {W, K, H, 0, 0, 0}, 2, {W, K, 0, 0, 0, 0}},
      {"no gap: only the markers go", {W, K, 0, 0, 0, 0}, -1, {W, K, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 1 is held in every case, so there is a marker to drop even when no gap has to be
    // closed.
    Put(c.before);
    Hold(1);
    // The slot is emptied before UseItem, which then moves the later items one place forward. With
    // {W, K, H} and slot 1 emptied, H moves from slot 2 to slot 1 and slot 2 becomes empty.
    if (c.used >= 0) items().Empty(c.used);
    items().UseItem();
    EXPECT_EQ(Slots(), c.after);
    EXPECT_EQ(Held(), -1);
  }
  // Saved as the picture-table rows; a slot that moved is saved empty.
  Put({W, K, H, 0, 0, 0});
  items().Empty(1);
  items().UseItem();
  items().SaveItem();
  EXPECT_EQ(saved::Get(store, saved::kSaveImages, 1), H);
  EXPECT_EQ(saved::Get(store, saved::kSaveImages, 2), 0);
}

TEST_F(ItemManagerTest, TapsHoldThenOpenTheCheckPanelAndTheCrystalHidesTheBackButton) {
  Put({W, C, K, 0, 0, 0});
  // Switched on by hand, so that its disappearance further down can only come from the crystal's
  // panel.
  Obj("backbutton")->SetActive(true);
  items().ItemHoldCheck(0);
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(OpenCheck(), -1) << "the first tap only holds";
  // The second tap on the held slot opens its panel, and the third must leave it open rather than
  // toggle it.
  items().ItemHoldCheck(0);
  items().ItemHoldCheck(0);
  EXPECT_EQ(OpenCheck(), 0) << "checkwand";
  items().ItemHoldCheck(2);
  EXPECT_EQ(Held(), 2);
  EXPECT_EQ(OpenCheck(), 0) << "moving the hold leaves the panel open";
  items().ItemHoldCheck(5);
  EXPECT_EQ(Held(), 2) << "an empty slot does nothing";

  // The first tap only moves the hold to the crystal; the second opens its panel and hides the
  // back button.
  items().ItemHoldCheck(1);
  items().ItemHoldCheck(1);
  EXPECT_EQ(OpenCheck(), 1) << "checkwarpclystal";
  EXPECT_FALSE(Shown("backbutton"));
  items().ItemHoldCheck(2);
  items().ItemHoldCheck(2);
  EXPECT_EQ(OpenCheck(), 5) << "checkkey";
  EXPECT_TRUE(Shown("backbutton")) << "another check panel brings it back";

  // The crystal's panel is opened again, so the back button is hidden once more before the warp
  // panel takes over.
  items().ItemHoldCheck(1);
  items().ItemHoldCheck(1);
  items().WarpPanelOn();
  EXPECT_TRUE(Shown("warppanel"));
  EXPECT_EQ(OpenCheck(), -1);
  EXPECT_TRUE(Shown("backbutton")) << "the warp panel brings it back too";

  // The crystal in slot 1 is still held from above, so a tap on slot 0 that had any effect would
  // move the marker.
  gm().tutorialmode = true;
  items().ItemHoldCheck(0);
  EXPECT_EQ(Held(), 1) << "the tutorial's inventory does not answer";
}

TEST_F(ItemManagerTest, TheSpheresCombineFromEitherCheckPanel) {
  struct Case {
    const char* name;
    Row before;
    // The open panel stands for one sphere and the held slot for the other, and either may play
    // either part. The result takes the front slot of the two and the gap behind it closes: {D, L,
    // W} becomes {X, W} whichever panel is used.
    const char* panel;  // the check panel open when combining
    int held;           // the slot held
    Row after;
  };
  const Case cases[] = {
      {"light's panel, dark held", {W, L, D, 0, 0, 0}, "checklightsphereon", 2, {W, X, 0, 0, 0, 0}},
      {"dark's panel, light held", {W, L, D, 0, 0, 0}, "checkdarksphere", 1, {W, X, 0, 0, 0, 0}},
      {"dark in front of light", {D, L, W, 0, 0, 0}, "checkdarksphere", 1, {X, W, 0, 0, 0, 0}},
      {"dark in front, light's panel", {D, L, W, 0, 0, 0}, "checklightsphereon", 0,
       {X, W, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.before);
    // The case before left checkchaossphere open; without the reset, the check for it below would
    // pass by itself.
    items().ItemCheckReset();
    Obj(c.panel)->SetActive(true);
    Hold(c.held);
    // Earlier sounds are dropped so that the count covers this combination alone.
    audio.played.clear();
    items().MakeChaosSphere();
    EXPECT_EQ(Slots(), c.after);
    EXPECT_TRUE(Shown("checkchaossphere"));
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_EQ(audio.Count("itemget"), 1);
    // SaveItem is not called here: combining saves the slots itself.
    EXPECT_EQ(saved::Get(store, saved::kSaveImages, 0), c.after[0]);
  }
  // The dark light sphere does not combine, nor does the wrong item held.
  const Row unchanged[] = {{W, ItemManager::kLightSphereOff, D, 0, 0, 0}, {W, L, D, 0, 0, 0}};
  for (const Row& row : unchanged) {
    Put(row);
    items().ItemCheckReset();
    Obj("checkdarksphere")->SetActive(true);
    Hold(0);
    items().MakeChaosSphere();
    EXPECT_EQ(Slots(), row);
  }
}

TEST_F(ItemManagerTest, FullHandsRefuseAnItemAndSayWhy) {
  Put({W, K, H, 0, 0, 0});
  // A second key is taken beside the first: duplicates are allowed, and the item goes to the first
  // empty slot, here slot 3.
  EXPECT_TRUE(items().Receive(items().keyimage));
  EXPECT_EQ(Slots(), (Row{W, K, H, K, 0, 0}));
  Put({W, K, H, L, D, C});
  audio.played.clear();
  EXPECT_FALSE(items().Receive(items().hammerimage));
  EXPECT_EQ(Slots(), (Row{W, K, H, L, D, C}));
  EXPECT_TRUE(Shown("handsfulltext"));
  EXPECT_EQ(audio.Count("itemget"), 0);
}

TEST_F(ItemManagerTest, SlotObjectsFollowTheirPictures) {
  Put({W, 0, K, 0, 0, 0});
  Obj("itemhold1")->SetActive(true);
  // The slot objects are brought in line during a frame. The gap at slot 1 stays open meanwhile,
  // since only UseItem closes gaps here.
  Frames(1);
  const bool shown[] = {true, false, true, false, false, false};
  for (int i = 0; i < ItemManager::kSlots; ++i) EXPECT_EQ(items().items[i]->activeSelf(), shown[i]);
  EXPECT_FALSE(Shown("itemhold1")) << "an empty slot's marker goes";
}

TEST_F(ItemManagerTest, SavedSlotsRestoreAndBadValuesLoadEmpty) {
  // A fresh store gets the starting inventory at scene start.
  for (int s = 0; s < ItemManager::kSlots; ++s)
    EXPECT_EQ(saved::Get(store, saved::kSaveImages, s), s == 0 ? W : 0) << s;
  std::vector<std::string> told;
  // Set after the scene has started, so only messages from the loads below are collected.
  services.report = [&](std::string_view m) { told.emplace_back(m); };
  store.DeleteAll();
  saved::Set(store, saved::kSaveImages, 0, W);
  saved::Set(store, saved::kSaveImages, 1, X);
  saved::Set(store, saved::kSaveImages, 2, 42);
  saved::Set(store, saved::kSaveImages, 4, -3);
  items().LoadItem();
  EXPECT_EQ(Slots(), (Row{W, X, 0, 0, 0, 0})) << "slot 3's missing key reads empty too";
  // Two messages for the values 42 and -3; the missing keys of slots 3 and 5 count as empty and
  // are not told.
  EXPECT_EQ(told.size(), 2u);
  items().LoadItem();
  EXPECT_EQ(told.size(), 2u) << "each told once";
  // The slot number in the message counts from 0, as the saved keys do.
  EXPECT_NE(told[0].find("slot 2 holds 42"), std::string::npos) << told[0];
}

}  // namespace
}  // namespace ts::testing
