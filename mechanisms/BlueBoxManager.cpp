/*
 * Takes button presses one at a time against kCode, with pushstep holding how many have matched so
 * far. The press that completes the code leaves the view, hides the panel and saves the opened
 * state, which Load reads back.
 */
#include "mechanisms/BlueBoxManager.h"

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef BlueBoxManager::kSteps[] = {
    Step("PushButton", &BlueBoxManager::PushButton, 1, 3),
};
std::span<const StepDef> BlueBoxManager::Steps() const { return kSteps; }

void BlueBoxManager::Fields(FieldVisitor& v) {
  v.Field("blueboxkeyopen", blueboxkeyopen);
  v.Field("pushstep", pushstep);
  v.Field("gamemanager", gamemanager, kRequired);
}

void BlueBoxManager::PushButton(int buttonnum) {
  // After the sixth match pushstep stays at 6, so this keeps kCode[pushstep] within the array.
  if (pushstep >= kCodeLength) return;
  if (buttonnum != kCode[pushstep]) {
    // A wrong press starts over; it does not count as the first press of a new try.
    pushstep = 0;
    return;
  }
  if (++pushstep < kCodeLength) return;
  blueboxkeyopen = 1;
  gamemanager->Back();
  gameObject()->SetActive(false);
  gamemanager->aud->PlayOneShot(gamemanager->unlock);
  saved::Set(*services().store, saved::kBlueBoxKeyOpen, 1);
}

void BlueBoxManager::Load() {
  blueboxkeyopen = saved::Get(*services().store, saved::kBlueBoxKeyOpen);
}

}  // namespace ts
