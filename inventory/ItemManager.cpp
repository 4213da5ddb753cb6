/*
 * Keeps the inventory, whose contents are the slot pictures themselves: an item is recognised by
 * comparing the picture pointer with `sprites`, and its index there is the number saved. Receive,
 * Replace and Empty change pictures, and Update then brings the item and hold objects in line. A
 * touch goes through ItemHoldCheck, which holds an item first and opens its check view on the
 * second touch. None of these save, so a change that must last needs SaveItem after it.
 */
#include "inventory/ItemManager.h"

#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef ItemManager::kSteps[] = {
    Step("ItemHoldReset", &ItemManager::ItemHoldReset),
    Step("ItemCheckReset", &ItemManager::ItemCheckReset),
    Step("ItemHoldCheck", &ItemManager::ItemHoldCheck, 0, kSlots - 1),
    Step("UseItem", &ItemManager::UseItem),
    Step("WarpPanelOn", &ItemManager::WarpPanelOn),
    Step("MakeChaosSphere", &ItemManager::MakeChaosSphere),
    Step("SaveItem", &ItemManager::SaveItem),
    Step("LoadItem", &ItemManager::LoadItem),
};
std::span<const StepDef> ItemManager::Steps() const { return kSteps; }

void ItemManager::Fields(FieldVisitor& v) {
  v.Field("warppanel", warppanel, kRequired);
  v.Field("backbutton", backbutton, kRequired);
  v.Field("items", items, kRequired);
  v.Field("itemholds", itemholds, kRequired);
  v.Field("itemimages", itemimages, kRequired);
  v.Field("none", none, kRequired);
  v.Field("wandimage", wandimage, kRequired);
  v.Field("warpclystalimage", warpclystalimage, kRequired);
  v.Field("lightsphereonimage", lightsphereonimage, kRequired);
  v.Field("lightsphereoffimage", lightsphereoffimage, kRequired);
  v.Field("hammerimage", hammerimage, kRequired);
  v.Field("keyimage", keyimage, kRequired);
  v.Field("signmemoimage", signmemoimage, kRequired);
  v.Field("darksphereimage", darksphereimage, kRequired);
  v.Field("chaossphereimage", chaossphereimage, kRequired);
  v.Field("sprites", sprites, kRequired);
  v.Field("checkwand", checkwand, kRequired);
  v.Field("checkwarpclystal", checkwarpclystal, kRequired);
  v.Field("checklightsphereon", checklightsphereon, kRequired);
  v.Field("checklightsphereoff", checklightsphereoff, kRequired);
  v.Field("checkhammer", checkhammer, kRequired);
  v.Field("checkkey", checkkey, kRequired);
  v.Field("checksignmemo", checksignmemo, kRequired);
  v.Field("checkdarksphere", checkdarksphere, kRequired);
  v.Field("checkchaossphere", checkchaossphere, kRequired);
  v.Field("handsfulltext", handsfulltext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("checkitems", m_checkitems, kState);
  v.Field("backbuttondelete", m_backbuttondelete, kState);
}

void ItemManager::Awake() {
  // Saved values index the picture table: a table in another order would restore other
  // items than were saved.
  const std::string where = "ItemManager on '" + gameObject()->Path() + "': ";
  auto sized = [&](size_t n, size_t want, const char* what) {
    if (n != want)
      throw std::logic_error(where + what + " must have " + std::to_string(want) + " entries");
  };
  sized(items.size(), kSlots, "items");
  sized(itemholds.size(), kSlots, "itemholds");
  sized(itemimages.size(), kSlots, "itemimages");
  sized(sprites.size(), kItemCount, "sprites");
  const Picture* order[kItemCount] = {none,          wandimage,       warpclystalimage,
                                      lightsphereonimage, lightsphereoffimage, hammerimage,
                                      keyimage,      signmemoimage,   darksphereimage,
                                      chaossphereimage};
  for (int i = 0; i < kItemCount; ++i)
    if (sprites[i] != order[i])
      throw std::logic_error(where + "sprites[" + std::to_string(i) +
                             "] must be the picture of item " + std::to_string(i));
  for (int i = 0; i < kSlots; ++i)
    if (!items[i] || !itemholds[i] || !itemimages[i])
      throw std::logic_error(where + "slot " + std::to_string(i) + " is not fully set");
}

void ItemManager::Start() {
  // Indexed by item number, like `sprites`. Entry 0 belongs to `none`, whose view ItemHoldCheck
  // never opens because it returns on an empty slot; repeating checkwand there gives
  // ItemCheckReset an object to turn off.
  m_checkitems = {checkwand,      checkwand, checkwarpclystal, checklightsphereon,
                  checklightsphereoff, checkhammer, checkkey,  checksignmemo,
                  checkdarksphere, checkchaossphere};
  // Slot 0 stands for the whole inventory: if it has no entry, the scene's starting items are
  // saved, and an existing save is left alone.
  if (!saved::Has(*services().store, saved::kSaveImages, 0)) SaveItem();
}

void ItemManager::Update() {
  for (int i = 0; i < kSlots; ++i) {
    const bool empty = IsEmpty(i);
    // Equal values mean the object is out of step, such as an empty slot whose item is still
    // active.
    if (items[i]->activeSelf() == empty) items[i]->SetActive(!empty);
    if (empty && itemholds[i]->activeSelf()) itemholds[i]->SetActive(false);
  }
}

Picture* ItemManager::SlotPicture(int slot) const { return itemimages[slot]->picture; }

void ItemManager::SetPicture(int slot, Picture* p) { itemimages[slot]->picture = p; }

// Gives the item number of a picture, or -1 for one that is not in the table.
int ItemManager::IndexOf(const Picture* p) const {
  for (int i = 0; i < kItemCount; ++i)
    if (sprites[i] == p) return i;
  return -1;
}

int ItemManager::SlotOf(const Picture* item) const {
  for (int i = 0; i < kSlots; ++i)
    if (SlotPicture(i) == item) return i;
  return -1;
}

int ItemManager::HeldSlotOf(const Picture* item) const {
  for (int i = 0; i < kSlots; ++i)
    if (SlotPicture(i) == item && itemholds[i]->activeSelf()) return i;
  return -1;
}

// Changes the first slot showing `from`, and does nothing when no slot has it.
void ItemManager::Replace(const Picture* from, Picture* to) {
  if (int slot = SlotOf(from); slot >= 0) SetPicture(slot, to);
}

void ItemManager::Empty(int slot) { SetPicture(slot, none); }

// Takes the first empty slot. When all are full, it shows the hands-full text and returns false
// with the inventory unchanged, so the caller must keep the item in the scene.
bool ItemManager::Receive(Picture* item) {
  for (int i = 0; i < kSlots; ++i) {
    if (!IsEmpty(i)) continue;
    SetPicture(i, item);
    gamemanager->aud->PlayOneShot(gamemanager->itemget);
    return true;
  }
  handsfulltext->SetActive(true);
  return false;
}

void ItemManager::ItemHoldReset() {
  for (SceneObject* hold : itemholds) hold->SetActive(false);
}

void ItemManager::ItemCheckReset() {
  for (SceneObject* check : m_checkitems) check->SetActive(false);
  if (m_backbuttondelete) {
    backbutton->SetActive(true);
    m_backbuttondelete = false;
  }
}

// The first touch holds the slot and releases the others; a touch on the slot already held opens
// the item's check view.
void ItemManager::ItemHoldCheck(int num) {
  if (gamemanager->tutorialmode || IsEmpty(num)) return;
  if (!itemholds[num]->activeSelf()) {
    ItemHoldReset();
    itemholds[num]->SetActive(true);
    return;
  }
  const int i = IndexOf(SlotPicture(num));
  if (i < 0) return;
  // Comes before the back button test below, because it restores a button hidden by an earlier
  // crystal view. The test then sees the button's own state, and the flag is set only if this view
  // hid it.
  ItemCheckReset();
  m_checkitems[i]->SetActive(true);
  if (i == kWarpClystal && backbutton->activeSelf()) {
    backbutton->SetActive(false);
    m_backbuttondelete = true;
  }
}

// Closes the gap a used item leaves. Slots reading A, none, B, C become A, B, C, none, as each
// step fills the slot before it. One pass moves an item down by one slot at most, so it suits a
// single emptied slot.
void ItemManager::UseItem() {
  ItemHoldReset();
  for (int i = 1; i < kSlots; ++i) {
    if (IsEmpty(i - 1) && IndexOf(SlotPicture(i)) >= 0) {
      SetPicture(i - 1, SlotPicture(i));
      Empty(i);
    }
  }
}

void ItemManager::WarpPanelOn() {
  warppanel->SetActive(true);
  ItemCheckReset();
}

// Works from either side: one sphere open in its check view, the other held in its slot. The dark
// sphere's slot is emptied and the light sphere's picture becomes the chaos sphere.
void ItemManager::MakeChaosSphere() {
  if (checklightsphereon->activeSelf()) {
    if (int dark = HeldSlotOf(darksphereimage); dark >= 0) {
      Empty(dark);
      checklightsphereon->SetActive(false);
      checkchaossphere->SetActive(true);
      UseItem();
      // Looked up only now, since UseItem may have moved the light sphere.
      if (int light = SlotOf(lightsphereonimage); light >= 0) {
        SetPicture(light, chaossphereimage);
        gamemanager->aud->PlayOneShot(gamemanager->itemget);
      }
      SaveItem();
      return;
    }
  }
  if (!checkdarksphere->activeSelf()) return;
  // Has to be read before UseItem, which turns off every hold.
  int light = HeldSlotOf(lightsphereonimage);
  if (light < 0) return;
  const int dark = SlotOf(darksphereimage);
  if (dark < 0) return;  // no second half: the light sphere stays what it is
  Empty(dark);
  UseItem();
  // The light sphere moved down one slot when the dark sphere lay in front of it.
  if (dark < light) --light;
  // With the dark sphere in slot 0 and the light one in slot 1, `light` is now 0. With the light
  // one in 0 and the dark one in 1, it stays 0.
  SetPicture(light, chaossphereimage);
  gamemanager->aud->PlayOneShot(gamemanager->itemget);
  checkdarksphere->SetActive(false);
  checkchaossphere->SetActive(true);
  SaveItem();
}

// Saves item numbers, such as 5 for hammerimage. Empty slots are written too, as `none` is number
// 0, so a used item does not return on load. A picture outside the table leaves that slot's old
// entry in place.
void ItemManager::SaveItem() {
  Store& store = *services().store;
  for (int s = 0; s < kSlots; ++s)
    if (int i = IndexOf(SlotPicture(s)); i >= 0) saved::Set(store, saved::kSaveImages, s, i);
}

void ItemManager::LoadItem() {
  Store& store = *services().store;
  for (int s = 0; s < kSlots; ++s) {
    int i = saved::Get(store, saved::kSaveImages, s);
    if (i < 0 || i >= kItemCount) {
      // Never written by the game: a store changed from outside. The slot stays empty and
      // the player keeps a playable game.
      services().ReportOnce("saved inventory slot " + std::to_string(s) + " holds " +
                            std::to_string(i) + ", not an item; loaded as empty");
      i = kEmpty;
    }
    // The order checked in Awake makes this the inverse of IndexOf: a saved 5 brings back
    // hammerimage.
    SetPicture(s, sprites[i]);
  }
}

}  // namespace ts
