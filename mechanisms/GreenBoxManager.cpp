/*
 * Turns each dial through kAlphabet by index and writes the letter to its text element. Update
 * compares the shown texts with the word, so the box opens on the update after the last right
 * letter, with no confirming press.
 */
#include "mechanisms/GreenBoxManager.h"

#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef GreenBoxManager::kSteps[] = {
    Step("PushDown", &GreenBoxManager::PushDown, 0, kDials - 1),
    Step("PushUp", &GreenBoxManager::PushUp, 0, kDials - 1),
};
std::span<const StepDef> GreenBoxManager::Steps() const { return kSteps; }

void GreenBoxManager::Fields(FieldVisitor& v) {
  v.Field("words", words, kRequired);
  v.Field("wordsteps", m_wordsteps, kState);
  v.Field("greenboxkeyopen", greenboxkeyopen);
  v.Field("gamemanager", gamemanager, kRequired);
}

void GreenBoxManager::Show(int dial) { words[dial]->text = kAlphabet[m_wordsteps[dial]]; }

void GreenBoxManager::PushDown(int buttonnum) {
  m_wordsteps[buttonnum] = (m_wordsteps[buttonnum] + 1) % kLetters;
  Show(buttonnum);
}

// Adding kLetters - 1 steps back without going negative: from 0, (0 + 14) % 15 gives 14, the
// letter Z.
void GreenBoxManager::PushUp(int buttonnum) {
  m_wordsteps[buttonnum] = (m_wordsteps[buttonnum] + kLetters - 1) % kLetters;
  Show(buttonnum);
}

void GreenBoxManager::Update() {
  // The size is checked before the loop indexes words, and the flag makes the opening happen once.
  if (greenboxkeyopen != 0 || words.size() != kDials) return;
  // The shown letters, as the player reads them.
  for (int d = 0; d < kDials; ++d)
    if (!words[d] || words[d]->text != kAlphabet[kWord[d]]) return;
  greenboxkeyopen = 1;
  gamemanager->Back();
  gameObject()->SetActive(false);
  gamemanager->aud->PlayOneShot(gamemanager->unlock);
  saved::Set(*services().store, saved::kGreenBoxKeyOpen, 1);
}

void GreenBoxManager::Load() {
  greenboxkeyopen = saved::Get(*services().store, saved::kGreenBoxKeyOpen);
}

}  // namespace ts
