/*
 * Plays three timed sequences, each a method that invokes itself again until its end is reached:
 * the flash that brings the chaos, the flash that ends it, and the rising statue. For the flashes
 * the work is split: the repeating method grows the object, Update sees it pass its limit and sets
 * a flag, and the next repeat reads the flag and moves on to the closing stage. ShowChaos sets the
 * room's look for both closing stages and for Load.
 */
#include "mechanisms/ChaosRoomManager.h"

#include "core/SavedKeys.h"
#include "platform/Scene.h"

namespace ts {

const StepDef ChaosRoomManager::kSteps[] = {
    Step("ChaosRoomOn", &ChaosRoomManager::ChaosRoomOn),
    Step("ChaosRoomOn2", &ChaosRoomManager::ChaosRoomOn2),
    Step("ChaosRoomOff", &ChaosRoomManager::ChaosRoomOff),
    Step("ChaosRoomOff2", &ChaosRoomManager::ChaosRoomOff2),
    Step("MoveStatue", &ChaosRoomManager::MoveStatue),
};
std::span<const StepDef> ChaosRoomManager::Steps() const { return kSteps; }

void ChaosRoomManager::Fields(FieldVisitor& v) {
  v.Field("closedwall", closedwall, kRequired);
  v.Field("chaosroom", chaosroom, kRequired);
  v.Field("flash1", flash1, kRequired);
  v.Field("flash2", flash2, kRequired);
  v.Field("suprisetext", suprisetext, kRequired);
  v.Field("chaospower", chaospower, kRequired);
  v.Field("chaossphere", chaossphere, kRequired);
  v.Field("warpclystal", warpclystal, kRequired);
  v.Field("chaosfinishtext", chaosfinishtext, kRequired);
  v.Field("statue", statue, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("flash1finish", m_flash1finish, kState);
  v.Field("flash1size", m_flash1size, kState);
  v.Field("flash2finish", m_flash2finish, kState);
  v.Field("flash2size", m_flash2size, kState);
  v.Field("statuestep", m_statuestep, kState);
}

// Widens x and z by 0.1 a run and keeps y at 0.01. From 0.02 the width passes 6 around the 61st
// run (0.02 + 60 * 0.1 = 6.02); ChaosRoomOn2 follows 0.8 seconds after the run that finds the flag
// set.
void ChaosRoomManager::ChaosRoomOn() {
  flash1->localScale = {m_flash1size, 0.01f, m_flash1size};
  m_flash1size += 0.1f;
  if (m_flash1finish == 0)
    Invoke("ChaosRoomOn", 0.01f);
  else
    Invoke("ChaosRoomOn2", 0.8f);
}

void ChaosRoomManager::ChaosRoomOn2() {
  ChaosOnOff(true);
  flash1->SetActive(false);
  gamemanager->MainCamera(true);
  suprisetext->SetActive(true);
  saved::Set(*services().store, saved::kChaosRoomOn, 1);
}

// chaosroom is the opposite of the other two: it is shown while the chaos is off.
void ChaosRoomManager::ShowChaos(bool active) {
  chaospower->SetActive(active);
  chaosroom->SetActive(!active);
  closedwall->SetActive(active);
}

// The UI comes back on in both directions; only the sub camera depends on the argument.
void ChaosRoomManager::ChaosOnOff(bool active) {
  ShowChaos(active);
  gamemanager->UIOnOff(true);
  gamemanager->SubCameraOnOff(!active);
}

// Works like ChaosRoomOn with a limit of 4, passed around the 41st run.
void ChaosRoomManager::ChaosRoomOff() {
  flash2->localScale = {m_flash2size, 0.01f, m_flash2size};
  m_flash2size += 0.1f;
  if (m_flash2finish == 0)
    Invoke("ChaosRoomOff", 0.01f);
  else
    Invoke("ChaosRoomOff2", 0.8f);
}

void ChaosRoomManager::ChaosRoomOff2() {
  ChaosOnOff(false);
  chaossphere->SetActive(false);
  flash2->SetActive(false);
  chaosfinishtext->SetActive(true);
  saved::Set(*services().store, saved::kChaosRoomOn, 0);
}

// Nothing in this class sets the flags or sizes back, so each flash grows once in the object's
// life.
void ChaosRoomManager::Update() {
  if (m_flash1finish == 0 && flash1->localScale.x > 6) m_flash1finish = 1;
  if (m_flash2finish == 0 && flash2->localScale.x > 4) m_flash2finish = 1;
}

// Steps 0 to 4 raise the statue by 0.2 each, 1.0 in all, a quarter second apart. Step 5 hides and
// saves it, and step 6, 0.8 seconds later, gives the UI back and ends the chain by invoking
// nothing.
void ChaosRoomManager::MoveStatue() {
  if (m_statuestep == 5) {
    statue->SetActive(false);
    m_statuestep = 6;
    Invoke("MoveStatue", 0.8f);
    saved::Set(*services().store, saved::kStatue, 1);
  } else if (m_statuestep == 6) {
    m_statuestep = 7;
    gamemanager->UIOnOff(true);
  } else {
    statue->Translate({0, 0.2f, 0});
    ++m_statuestep;
    Invoke("MoveStatue", 0.25f);
  }
}

void ChaosRoomManager::Load() {
  Store& store = *services().store;
  // A game left while the calming flash grew has "ChaosFinish" without "ChaosRoomOn" = 0:
  // the sphere is spent, so the chaos is over; kept on, the room would stay closed with no
  // way to end it.
  const bool on = saved::Get(store, saved::kChaosRoomOn) == 1 &&
                  saved::Get(store, saved::kChaosFinish) != 1;
  // Uses ShowChaos and not ChaosOnOff, so loading leaves the UI and the cameras alone.
  ShowChaos(on);
  if (saved::Get(store, saved::kStatue) == 1) statue->SetActive(false);
}

}  // namespace ts
