/*
 * Fills and shows a list of clue pictures, with hint flags set beside them. Update first restores
 * the list once restorewhen is shown, then lets RememberSeen put newly seen pictures into empty
 * slots and save, then refreshes the large view and the thumbnails. Taps go through Hold, which
 * marks a slot and passes its picture to Present. A slot's state is the picture its thumbnail
 * shows, with none for empty; Save and Load turn those pictures into table indexes and back.
 */
#include "inventory/MemoryManager.h"

#include <stdexcept>

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {

// A name's position here is its flag number, used by rememberflags and as the index in the store.
// Reordering the names would change which flag a saved value belongs to.
constexpr const char* kFlagNames[MemoryManager::kFlags] = {
    "hinton",        "clovermarkhinton", "spademarkhinton", "heartmarkhinton",
    "diamarkhinton", "h_hinton",         "m_hinton",        "q_hinton",
    "d_hinton",      "treeShinton",      "treeChinton",     "treeYhinton",
    "treePhinton",   "clover_in_hearthinton", "lightmarkhinton", "burnedpaperhinton",
    "dragonhinton"};
// The position is the number a slot is saved as: "clovermark" is 0 and "dragonpaper" is 15, which
// has to stay equal to kDragonPaper.
constexpr const char* kPictureNames[MemoryManager::kPictures] = {
    "clovermark", "spademark",  "heartmark",  "diamark", "lightmark", "cloverdoorback",
    "spadedoorback", "heartdoorback", "diadoorback", "treeS", "treeC", "treeY",
    "treeP",      "paper",      "lion",       "dragonpaper"};

// "memory1" .. "memory15", "memory1image" .., "memory1hold" ..: made once, kept for the
// field visitors that hold on to the names.
const std::array<std::array<std::string, 3>, MemoryManager::kSlots>& SlotNames() {
  // The static keeps the strings alive, so the c_str() pointers handed out in Fields stay valid
  // after it returns.
  static const auto names = [] {
    std::array<std::array<std::string, 3>, MemoryManager::kSlots> n;
    for (int i = 0; i < MemoryManager::kSlots; ++i) {
      const std::string base = "memory" + std::to_string(i + 1);
      n[i] = {base, base + "image", base + "hold"};
    }
    return n;
  }();
  return names;
}

}  // namespace

const StepDef MemoryManager::kSteps[] = {
    Step("Memory1Hold", &MemoryManager::MemoryHold<1>),
    Step("Memory2Hold", &MemoryManager::MemoryHold<2>),
    Step("Memory3Hold", &MemoryManager::MemoryHold<3>),
    Step("Memory4Hold", &MemoryManager::MemoryHold<4>),
    Step("Memory5Hold", &MemoryManager::MemoryHold<5>),
    Step("Memory6Hold", &MemoryManager::MemoryHold<6>),
    Step("Memory7Hold", &MemoryManager::MemoryHold<7>),
    Step("Memory8Hold", &MemoryManager::MemoryHold<8>),
    Step("Memory9Hold", &MemoryManager::MemoryHold<9>),
    Step("Memory10Hold", &MemoryManager::MemoryHold<10>),
    Step("Memory11Hold", &MemoryManager::MemoryHold<11>),
    Step("Memory12Hold", &MemoryManager::MemoryHold<12>),
    Step("Memory13Hold", &MemoryManager::MemoryHold<13>),
    Step("Memory14Hold", &MemoryManager::MemoryHold<14>),
    Step("Memory15Hold", &MemoryManager::MemoryHold<15>),
    Step("PushRememberButton", &MemoryManager::PushRememberButton),
    Step("CloseRemember", &MemoryManager::CloseRemember),
    Step("Save", &MemoryManager::Save),
    Step("Load", &MemoryManager::Load),
};
std::span<const StepDef> MemoryManager::Steps() const { return kSteps; }

void MemoryManager::Fields(FieldVisitor& v) {
  v.Field("memorybutton", memorybutton);
  v.Field("dragonmemorybutton", dragonmemorybutton);
  v.Field("rememberbutton", rememberbutton);
  v.Field("memorylist", memorylist, kRequired);
  v.Field("dragonhintimage", dragonhintimage, kRequired);
  v.Field("camerabigimage", camerabigimage, kRequired);
  for (int k = 0; k < kFlags; ++k) v.Field(kFlagNames[k], hintflags[k]);
  v.Field("none", none, kRequired);
  for (int k = 0; k < kPictures; ++k) v.Field(kPictureNames[k], pictures[k], kRequired);
  v.Field("textures", m_textures, kState);
  const auto& names = SlotNames();
  for (int i = 0; i < kSlots; ++i) v.Field(names[i][0].c_str(), m_memorys[i], kRequired);
  v.Field("memorys", m_memorys, kState);
  for (int i = 0; i < kSlots; ++i) v.Field(names[i][1].c_str(), m_memoryimages[i], kRequired);
  v.Field("bigimage", bigimage, kRequired);
  for (int i = 0; i < kSlots; ++i) v.Field(names[i][2].c_str(), m_memoryholds[i], kRequired);
  v.Field("memoryholds", m_memoryholds, kState);
  v.Field("savenums", m_savenums, kState);
  v.Field("remembertriggers", remembertriggers);
  v.Field("rememberpictures", rememberpictures);
  v.Field("rememberflags", rememberflags);
  v.Field("restorewhen", restorewhen);
}

void MemoryManager::Awake() {
  // An entry is spread over three parallel lists, and RememberSeen indexes them all by the length
  // of the first, so a shorter second or third list would be read past its end.
  if (remembertriggers.size() != rememberpictures.size() ||
      remembertriggers.size() != rememberflags.size())
    throw std::logic_error("MemoryManager on '" + gameObject()->Path() +
                           "': remembertriggers, rememberpictures and rememberflags must "
                           "list the same entries");
  // 0 to 16 index hintflags and -1 means no flag. Checking here lets RememberSeen write the flag
  // without an upper bound test.
  for (int f : rememberflags)
    if (f < -1 || f >= kFlags)
      throw std::logic_error("MemoryManager on '" + gameObject()->Path() + "': flag " +
                             std::to_string(f) + " is not a hint flag (0.." +
                             std::to_string(kFlags - 1) + " or -1)");
}

void MemoryManager::Start() { m_textures.assign(pictures.begin(), pictures.end()); }

// Compares pointers, so another Picture object with the same image gives -1, as does none unless
// the table lists it.
int MemoryManager::IndexOf(const Picture* p) const {
  for (int k = 0; k < kPictures; ++k)
    if (pictures[k] == p) return k;
  return -1;
}

void MemoryManager::ResetHold() {
  for (SceneObject* h : m_memoryholds) h->SetActive(false);
}

void MemoryManager::Present(int k) {
  if (k == kDragonPaper) {
    // The dragon paper has its own view object and leaves bigimage->picture as it was, so that
    // field alone does not tell which clue is on view.
    camerabigimage->SetActive(false);
    dragonhintimage->SetActive(true);
  } else {
    camerabigimage->SetActive(true);
    dragonhintimage->SetActive(false);
    bigimage->picture = pictures[k];
  }
}

// Slots count from 1 here, as in the step names: Memory3Hold reads index 2. An empty slot gives -1
// and returns before ResetHold, so the earlier marker and large view stay.
void MemoryManager::Hold(int slot) {
  const int k = IndexOf(m_memoryimages[slot - 1]->picture);
  if (k < 0) return;
  ResetHold();
  m_memoryholds[slot - 1]->SetActive(true);
  Present(k);
}

void MemoryManager::PushRememberButton() {
  ResetHold();
  memorylist->SetActive(true);
}

void MemoryManager::CloseRemember() { memorylist->SetActive(false); }

void MemoryManager::RememberSeen() {
  for (size_t e = 0; e < remembertriggers.size(); ++e) {
    SceneObject* trigger = remembertriggers[e];
    Picture* picture = rememberpictures[e];
    if (!trigger || !picture || !trigger->activeInHierarchy()) continue;
    // One pass finds both whether the picture is already listed and the first free slot. With
    // slots 0 and 1 filled and the picture in slot 1, known is true and empty is 2, so the entry
    // is skipped; a trigger that stays visible adds nothing on later frames.
    bool known = false;
    int empty = -1;
    for (int i = 0; i < kSlots; ++i) {
      known = known || m_memoryimages[i]->picture == picture;
      if (empty < 0 && m_memoryimages[i]->picture == none) empty = i;
    }
    // With every slot taken a further picture is not kept; the list holds what was seen first.
    if (known || empty < 0) continue;
    // Filled before the next entry is looked at, so two triggers shown in one frame take two
    // slots, and a picture listed twice takes one.
    m_memoryimages[empty]->picture = picture;
    if (rememberflags[e] >= 0) hintflags[rememberflags[e]] = true;
    Save();
  }
}

void MemoryManager::Update() {
  // Runs once, ahead of RememberSeen. In the other order a newly seen picture would go into a
  // still empty list, and its Save would overwrite the stored one.
  if (!m_restored && restorewhen && restorewhen->activeInHierarchy()) {
    m_restored = true;
    Load();
  }
  // Nothing is remembered on the title, before the list has been restored.
  if (m_restored || !restorewhen) RememberSeen();
  // While bigimage has no picture, the first slot supplies the large view. If that slot holds the
  // dragon paper, bigimage stays none and Present repeats each frame until another picture is
  // held.
  if (bigimage->picture == none) {
    const int k = IndexOf(m_memoryimages[0]->picture);
    if (k >= 0) Present(k);
  }
  for (int i = 0; i < kSlots; ++i) {
    const bool shown = m_memoryimages[i]->picture != none;
    if (m_memorys[i]->activeSelf() != shown) m_memorys[i]->SetActive(shown);
  }
}

void MemoryManager::Save() {
  Store& store = *services().store;
  // Saving copies hintflags into m_flags; Load goes the other way, from the store through m_flags
  // to hintflags.
  m_flags = hintflags;
  for (int k = 0; k < kFlags; ++k) {
    m_savenums[k] = m_flags[k] ? 1 : 0;
    saved::Set(store, saved::kSaveMemoryFlags, k, m_savenums[k]);
  }
  // Empty slots are written too, as 100, which lies outside the picture indexes 0 to 15 and cannot
  // be mistaken for one.
  for (int b = 0; b < kSlots; ++b) {
    const Picture* p = m_memoryimages[b]->picture;
    if (p == none)
      saved::Set(store, saved::kSaveMemoryImages, b, kEmptySaved);
    else if (int k = IndexOf(p); k >= 0)
      saved::Set(store, saved::kSaveMemoryImages, b, k);
  }
}

void MemoryManager::Load() {
  Store& store = *services().store;
  for (int k = 0; k < kFlags; ++k) {
    m_savenums[k] = saved::Get(store, saved::kSaveMemoryFlags, k);
    // A value other than 0 or 1 leaves m_flags[k] as it stands.
    if (m_savenums[k] == 1) m_flags[k] = true;
    if (m_savenums[k] == 0) m_flags[k] = false;
  }
  hintflags = m_flags;
  for (int b = 0; b < kSlots; ++b) {
    // A slot never saved is empty: read as the first picture, it would show a clue the
    // player never saw.
    int v = saved::Has(store, saved::kSaveMemoryImages, b)
                ? saved::Get(store, saved::kSaveMemoryImages, b)
                : kEmptySaved;
    // Must come before pictures[v] is read. A stored 15 loads the dragon paper, 100 means empty,
    // and 16 is reported and turned into 100.
    if (v != kEmptySaved && (v < 0 || v >= kPictures)) {
      services().ReportOnce("saved memory slot " + std::to_string(b) + " holds " +
                            std::to_string(v) + ", not a memory picture; loaded as empty");
      v = kEmptySaved;
    }
    m_memoryimages[b]->picture = v == kEmptySaved ? none : pictures[v];
  }
}

}  // namespace ts
