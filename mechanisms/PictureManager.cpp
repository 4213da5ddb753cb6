/*
 * Blinks one fire at a time while picturecamera is active and holds a whole set lit while it is
 * not. FireOn keeps itself going: each run shows the current fire, chooses the next and requests
 * another run. FireHintOn selects the set, 0 for the green fires and 1 for the others, and Update
 * rewinds the sequences outside the view.
 */
#include "mechanisms/PictureManager.h"

#include <string>

#include "mechanisms/CandleManager.h"
#include "platform/Scene.h"

namespace ts {

const StepDef PictureManager::kSteps[] = {
    Step("FireOn", &PictureManager::FireOn),
    Step("FireOff", &PictureManager::FireOff),
};
std::span<const StepDef> PictureManager::Steps() const { return kSteps; }

void PictureManager::Fields(FieldVisitor& v) {
  v.Field("greenfires", m_greenfires, kState);
  v.Field("fires", m_fires, kState);
  v.Field("picturecamera", picturecamera, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("greenfirestep", m_greenfirestep, kState);
  v.Field("greenfirenum", m_greenfirenum, kState);
  v.Field("firestep", m_firestep, kState);
  v.Field("firenum", m_firenum, kState);
  v.Field("pendingfireon", m_pendingfireon, kState);
}

void PictureManager::Start() {
  for (size_t i = 0; i < m_greenfires.size(); ++i)
    m_greenfires[i] = scene().Find("GreenFire" + std::to_string(i + 1));
  for (size_t j = 0; j < m_fires.size(); ++j)
    m_fires[j] = scene().Find("Fire" + std::to_string(j + 1));
}

int PictureManager::FireHintOn() const {
  // No candles in the scene: none has been lit.
  const CandleManager* candles = gamemanager->candlemanager.get();
  return candles ? candles->firehinton : 0;
}

// Counts the request before scheduling it, because FireOn takes one off per run and yields while
// others remain: of two outstanding, the first run goes from 2 to 1 and returns, the second
// reaches 0 and blinks.
void PictureManager::RequestFireOn(float delay) {
  NoteFireOnRequested();
  Invoke("FireOn", delay);
}

void PictureManager::FireOn() {
  // A step of an older chain while a newer one is pending: only the last survives, so a
  // reopened view blinks at one fire a second, not twice as fast.
  if (m_pendingfireon > 0) --m_pendingfireon;
  if (m_pendingfireon > 0) return;
  if (!picturecamera->activeSelf()) return;
  const int hint = FireHintOn();
  if (hint == 1) {
    // Returning without a new request ends the chain.
    if (gamemanager->warpclystal->activeSelf()) return;
    ++m_firestep;
    FireOff();
    // Update leaves m_firenum at 0 but this sequence begins with 2. The green one begins with 0
    // and needs no such line.
    if (m_firestep == 1) m_firenum = kFireSequence[0];
    m_fires[m_firenum]->SetActive(true);
    // At step 4 there is no next entry to read, so the cycle rewinds. The last fire goes out after
    // 1 second and the next run comes at 2.3, a dark gap of 1.3 seconds.
    if (m_firestep == int(std::size(kFireSequence))) {
      m_firestep = 0;
      m_firenum = 0;
      Invoke("FireOff", 1.0f);
      RequestFireOn(2.3f);
      return;
    }
    m_firenum = kFireSequence[m_firestep];
    RequestFireOn(1.0f);
  } else if (hint == 0) {
    ++m_greenfirestep;
    FireOff();
    m_greenfires[m_greenfirenum]->SetActive(true);
    if (m_greenfirestep == int(std::size(kGreenSequence))) {
      m_greenfirestep = 0;
      m_greenfirenum = 0;
      Invoke("FireOff", 1.0f);
      RequestFireOn(2.3f);
      return;
    }
    m_greenfirenum = kGreenSequence[m_greenfirestep];
    RequestFireOn(1.0f);
  }
}

void PictureManager::FireOff() {
  // A FireOff still pending when the view closes must not darken the fires Update keeps lit.
  if (!picturecamera->activeSelf()) return;
  for (SceneObject* f : m_greenfires) f->SetActive(false);
  for (SceneObject* f : m_fires) f->SetActive(false);
}

void PictureManager::Update() {
  if (picturecamera->activeSelf()) return;
  const int hint = FireHintOn();
  auto show = [](const std::vector<SceneObject*>& list, bool on) {
    for (SceneObject* f : list)
      if (f->activeSelf() != on) f->SetActive(on);
  };
  if (hint == 0) {
    m_greenfirestep = 0;
    m_greenfirenum = 0;
    show(m_greenfires, true);
    show(m_fires, false);
  } else if (hint == 1 && !gamemanager->warpclystal->activeSelf()) {
    m_firestep = 0;
    m_firenum = 0;
    show(m_greenfires, false);
    show(m_fires, true);
  }
}

}  // namespace ts
