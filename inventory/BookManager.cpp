/*
 * Opens the texts of the books, turns their pages on taps and records which books were read.
 * TouchBook activates a text object, and from then on Update pages it for as long as it stays
 * active; once it is off, Update puts it back to its first page. The read flags go to the store as
 * soon as a book is opened, and Load brings them back. While the item book is still up, TouchBook
 * leads into ItemBookDown instead, a timed sequence that reschedules itself.
 */
#include "inventory/BookManager.h"

#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef BookManager::kSteps[] = {Step("ItemBookDown", &BookManager::ItemBookDown)};
std::span<const StepDef> BookManager::Steps() const { return kSteps; }

void BookManager::Fields(FieldVisitor& v) {
  v.Field("itembook", itembook, kRequired);
  v.Field("itembooktext", itembooktext, kRequired);
  v.Field("itembooktextbackbutton", itembooktextbackbutton, kRequired);
  v.Field("notreadtext", notreadtext, kRequired);
  v.Field("chaoshinttext", chaoshinttext, kRequired);
  v.Field("chaoshintbooktextbackbutton", chaoshintbooktextbackbutton, kRequired);
  v.Field("treasurehinttext", treasurehinttext, kRequired);
  v.Field("memorytext", memorytext, kRequired);
  v.Field("memorytextbackbutton", memorytextbackbutton, kRequired);
  v.Field("itembookpages", itembookpages, kRequired);
  v.Field("chaoshintbookpages", chaoshintbookpages, kRequired);
  v.Field("memorybookpages", memorybookpages, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("itembookread", itembookread);
  v.Field("chaosbookread", chaosbookread);
  v.Field("treasurebookread", treasurebookread);
  v.Field("itembookstep", m_itembookstep, kState);
}

void BookManager::Awake() {
  // The page handling turns through each list to its last page.
  auto check = [&](const std::vector<SceneObject*>& pages, size_t want, const char* name) {
    // Update takes size() - 1 as the last page and uses each page without a null check, so an
    // empty list or a null entry has to stop here.
    bool ok = pages.size() == want;
    for (SceneObject* p : pages) ok = ok && p;
    if (!ok)
      throw std::logic_error("BookManager on '" + gameObject()->Path() + "': " + name +
                             " must list " + std::to_string(want) + " pages");
  };
  check(itembookpages, 3, "itembookpages");
  check(chaoshintbookpages, 2, "chaoshintbookpages");
  check(memorybookpages, 2, "memorybookpages");
}

void BookManager::TouchBook(int booktype, bool itembookup, bool gravitymagic) {
  // Tested before the book type: while the book is up, no text opens and no flag is set.
  if (itembookup) {
    if (!gravitymagic) {
      notreadtext->SetActive(true);
      return;
    }
    // The UI stays off until the last ItemBookDown call turns it on again.
    gamemanager->UIOnOff(false);
    Invoke("ItemBookDown", 0.5f);
    return;
  }
  Store& store = *services().store;
  switch (booktype) {
    case kItemBook:
      itembooktext->SetActive(true);
      itembookread = 1;
      saved::Set(store, saved::kItemBook, 1);
      break;
    case kChaosHintBook:
      chaoshinttext->SetActive(true);
      chaosbookread = 1;
      saved::Set(store, saved::kChaosBook, 1);
      break;
    case kTreasureHintBook:
      treasurehinttext->SetActive(true);
      treasurebookread = 1;
      saved::Set(store, saved::kTreasureBook, 1);
      break;
    case kMemoryBook:
      memorytext->SetActive(true);
      break;
    default:
      break;
  }
}

// Runs three times, 0.5 seconds apart, with m_itembookstep as its position. Step 0 plays the sound
// and lowers the book by 1.6, step 1 lowers it by another 1.6 and tilts it, and step 2 only
// returns the UI, 1.5 seconds after the touch.
void BookManager::ItemBookDown() {
  if (m_itembookstep == 2) {
    gamemanager->UIOnOff(true);
    return;
  }
  if (m_itembookstep == 0) gamemanager->aud->PlayOneShot(gamemanager->airmagic);
  itembook->Translate({0, -1.6f, 0});
  if (m_itembookstep == 1) itembook->Rotate({-45, 0, 0});
  ++m_itembookstep;
  Invoke("ItemBookDown", 0.5f);
}

void BookManager::Update() {
  struct Paged {
    SceneObject* text;
    std::vector<SceneObject*>& pages;
    SceneObject* back;
  };
  // The treasure text has no row here, as it has no page list.
  Paged paged[] = {{itembooktext, itembookpages, itembooktextbackbutton},
                   {chaoshinttext, chaoshintbookpages, chaoshintbooktextbackbutton},
                   {memorytext, memorybookpages, memorytextbackbutton}};
  for (Paged& p : paged) {
    if (p.text->activeSelf()) continue;
    // Writes only where the state differs, so a closed book costs no SetActive calls once it is
    // reset.
    for (size_t i = 0; i < p.pages.size(); ++i)
      if (p.pages[i]->activeSelf() != (i == 0)) p.pages[i]->SetActive(i == 0);
    if (p.back->activeSelf()) p.back->SetActive(false);
  }
  if (!services().input->tap()) return;
  for (Paged& p : paged) {
    if (!p.text->activeSelf()) continue;
    const size_t last = p.pages.size() - 1;
    // With three pages, the first tap goes from 0 to 1 and the second from 1 to 2, which also
    // shows the back button. On the last page the loop finds nothing to turn, and further taps do
    // nothing.
    for (size_t i = 0; i < last; ++i) {
      if (!p.pages[i]->activeSelf()) continue;
      p.pages[i]->SetActive(false);
      p.pages[i + 1]->SetActive(true);
      if (i + 1 == last) p.back->SetActive(true);
      // Without this, the loop would find the page it has just turned on and run through to the
      // last one in a single tap.
      break;
    }
  }
}

void BookManager::Load() {
  Store& store = *services().store;
  itembookread = saved::Get(store, saved::kItemBook);
  chaosbookread = saved::Get(store, saved::kChaosBook);
  treasurebookread = saved::Get(store, saved::kTreasureBook);
}

}  // namespace ts
