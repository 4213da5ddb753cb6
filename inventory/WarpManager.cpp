#include "inventory/WarpManager.h"

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "platform/Scene.h"

namespace ts {

const StepDef WarpManager::kSteps[] = {Step("Warp", &WarpManager::Warp, 0, kRooms - 1)};
std::span<const StepDef> WarpManager::Steps() const { return kSteps; }

void WarpManager::Fields(FieldVisitor& v) {
  v.Field("warprooms", warprooms, kRequired);
  v.Field("cameratransform", cameratransform, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
}

void WarpManager::Warp(int roomnum) {
  cameratransform->localRotation = Quaternion{};
  // From a nested close-up one Back only reaches its parent close-up, which would leave the
  // player looking at the old room while the main view stands in the new one.
  gamemanager->Back();
  if (!gamemanager->maincamera->activeSelf()) gamemanager->Back();
  if (roomnum >= 0 && roomnum < kRooms) cameratransform->SetPosition(kRoomCentres[roomnum]);
  ItemManager& items = *gamemanager->itemmanager;
  items.warppanel->SetActive(false);
  items.ItemHoldReset();
  Store& store = *services().store;
  const Vector3 p = cameratransform->position();
  saved::Set(store, saved::kSaveCameraX, p.x);
  saved::Set(store, saved::kSaveCameraZ, p.z);
  saved::Set(store, saved::kSaveCameraRot, cameratransform->localEulerAngles().y);
}

}  // namespace ts
