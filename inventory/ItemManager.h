#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

class UIElement;

// The six inventory slots: holding an item, its check panel, closing gaps after use,
// combining the two spheres, saving and restoring. Items are told apart by their pictures,
// compared by identity; a slot is empty while it shows `none`.
class ItemManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "ItemManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kSlots = 6;
  // Rows of the item picture table: the value saved for a slot and the check panel shown.
  enum Item { kEmpty, kWand, kWarpClystal, kLightSphereOn, kLightSphereOff, kHammer, kKey,
              kSignMemo, kDarkSphere, kChaosSphere, kItemCount };

  void Awake() override;
  void Start() override;
  void Update() override;
  void Load() override { LoadItem(); }

  void ItemHoldReset();
  void ItemCheckReset();
  void ItemHoldCheck(int num);
  void UseItem();
  void WarpPanelOn();
  void MakeChaosSphere();
  void SaveItem();
  void LoadItem();

  // What the finders and users of items share.
  // Puts `item` into the first empty slot with the item sound. With every slot taken it
  // refuses: nothing changes but the hands-full message, so the finder must leave the item
  // where it lies and save nothing.
  bool Receive(Picture* item);
  // The first slot showing `item`, else -1; the first such slot whose marker is shown.
  int SlotOf(const Picture* item) const;
  int HeldSlotOf(const Picture* item) const;
  bool Holds(const Picture* item) const { return HeldSlotOf(item) >= 0; }
  // Changes an item in place: the first slot showing `from` shows `to`.
  void Replace(const Picture* from, Picture* to);
  void Empty(int slot);
  Picture* SlotPicture(int slot) const;

  SceneObject* warppanel = nullptr;
  SceneObject* backbutton = nullptr;
  std::vector<SceneObject*> items;
  std::vector<SceneObject*> itemholds;
  std::vector<UIElement*> itemimages;
  Picture* none = nullptr;
  Picture* wandimage = nullptr;
  Picture* warpclystalimage = nullptr;
  Picture* lightsphereonimage = nullptr;
  Picture* lightsphereoffimage = nullptr;
  Picture* hammerimage = nullptr;
  Picture* keyimage = nullptr;
  Picture* signmemoimage = nullptr;
  Picture* darksphereimage = nullptr;
  Picture* chaossphereimage = nullptr;
  std::vector<Picture*> sprites;
  SceneObject* checkwand = nullptr;
  SceneObject* checkwarpclystal = nullptr;
  SceneObject* checklightsphereon = nullptr;
  SceneObject* checklightsphereoff = nullptr;
  SceneObject* checkhammer = nullptr;
  SceneObject* checkkey = nullptr;
  SceneObject* checksignmemo = nullptr;
  SceneObject* checkdarksphere = nullptr;
  SceneObject* checkchaossphere = nullptr;
  // Says the hands are full when an item cannot be taken.
  SceneObject* handsfulltext = nullptr;
  GameManager* gamemanager = nullptr;

  const std::vector<SceneObject*>& checkitems() const { return m_checkitems; }
  bool backbuttondelete() const { return m_backbuttondelete; }

 private:
  // The row of the item picture table that `p` is, else -1.
  int IndexOf(const Picture* p) const;
  bool IsEmpty(int slot) const { return SlotPicture(slot) == none; }
  void SetPicture(int slot, Picture* p);

  std::vector<SceneObject*> m_checkitems;
  bool m_backbuttondelete = false;
};

}  // namespace ts
