#include "core/DoorManager.h"

#include <string>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/WarpManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/FallManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef DoorManager::kSteps[] = {
    Step("GoStraight", &DoorManager::GoStraight, 0, kDoors - 1),
    Step("GetLightSphere", &DoorManager::GetLightSphere),
    Step("TouchDoorKey", &DoorManager::TouchDoorKey, 0, kDials - 1),
    Step("ChaosRoomTrigger", &DoorManager::ChaosRoomTrigger),
};
std::span<const StepDef> DoorManager::Steps() const { return kSteps; }

void DoorManager::Fields(FieldVisitor& v) {
  v.Field("doorbodys", m_doorbodys, kState);
  v.Field("dooropens", dooropens);
  v.Field("lightsphere", lightsphere, kRequired);
  v.Field("door2frame", door2frame, kRequired);
  v.Field("door", door, kRequired);
  v.Field("blackdoor", blackdoor, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("warpmanager", warpmanager, kRequired);
  v.Field("chaosroom", m_chaosroom, kState);
  v.Field("getlightsphere", getlightsphere);
  v.Field("doorkeys1", doorkeys1, kRequired);
  v.Field("doorkeys2", doorkeys2, kRequired);
  v.Field("doorkeys3", doorkeys3, kRequired);
  v.Field("doorkeys4", doorkeys4, kRequired);
  v.Field("keysteps", m_keysteps, kState);
  v.Field("doorkeyopen1", doorkeyopen1);
}

void DoorManager::Start() {
  for (const DoorBody& b : kBodies) m_doorbodys[b.door] = scene().Find(b.name);
  dooropens.resize(kDoors, 0);
  dooropens[0] = 1;
  dooropens[3] = 1;
}

std::vector<SceneObject*>& DoorManager::Dial(int k) {
  std::vector<SceneObject*>* dials[kDials] = {&doorkeys1, &doorkeys2, &doorkeys3, &doorkeys4};
  return *dials[k];
}

void DoorManager::OpenDoor(int num, int degree) {
  SceneObject* body = m_doorbodys[num];
  if (dooropens[num] == 0) {
    dooropens[num] = 1;
    if (body) body->SetRotation(Quaternion::Euler({-90, 0, float(degree - 60)}));
  } else if (dooropens[num] == 1) {
    dooropens[num] = 0;
    if (body) body->SetRotation(Quaternion::Euler({-90, 0, float(degree - 180)}));
  }
  saved::Set(*services().store, saved::kDoorOpen, num, dooropens[num]);
}

void DoorManager::GoStraight(int number) {
  GameManager& gm = *gamemanager;
  if (!gm.cameraon) return;
  bool walked = false;
  if (dooropens[number] == 1) {
    // Passage 3 lies behind the waterfall: walkable only through its broken ice.
    const FallManager* fall = gm.fallmanager.get();
    const bool blocked = number == 3 && !(fall && fall->brokenfallice->activeSelf());
    if (!blocked) {
      SceneObject* view = gm.maincamera;
      view->SetPosition(view->position() + view->forward() * 10.0f);
      gm.Back();
      warpmanager->warprooms[number]->SetActive(true);
      walked = true;
    }
  }
  // The chaos starts with the first walk through door 4, not with a touch on its passage
  // while the door is shut.
  if (number == 4 && walked && m_chaosroom == 0) {
    m_chaosroom = 1;
    gm.UIOnOff(false);
    gm.MainCamera(false);
    gm.maincamera->SetActive(true);
    Invoke("ChaosRoomTrigger", 0.8f);
    saved::Set(*services().store, saved::kChaosRoomTrigger, 1);
  }
  Store& store = *services().store;
  // A destination is offered only once the player has really been there: a touch on a
  // passage that does not let them through must not open a warp past its puzzle.
  if (walked) saved::Set(store, saved::kWarpRoom, number, 1);
  const Vector3 p = gm.maincamera->position();
  saved::Set(store, saved::kSaveCameraX, p.x);
  saved::Set(store, saved::kSaveCameraZ, p.z);
}

void DoorManager::ChaosRoomTrigger() {
  // The chaos room's sequence ends by handing the controls back; with no chaos room in the
  // scene they come back now.
  if (ChaosRoomManager* chaos = gamemanager->chaosroommanager.get()) {
    chaos->ChaosRoomOn();
    return;
  }
  gamemanager->UIOnOff(true);
  gamemanager->MainCamera(true);
}

void DoorManager::GetLightSphere() {
  ItemManager& items = *gamemanager->itemmanager;
  // With full hands the sphere stays where it lies and nothing is saved: taken but not
  // kept, it would be gone from the game for good.
  if (!items.Receive(items.lightsphereonimage)) return;
  getlightsphere = 1;
  lightsphere->SetActive(false);
  saved::Set(*services().store, saved::kLightSphere, 1);
  items.SaveItem();
}

void DoorManager::TouchDoorKey(int keynum) {
  std::vector<SceneObject*>& dial = Dial(keynum);
  int& step = m_keysteps[keynum];
  dial[step]->SetActive(false);
  step = (step + 1) % kDials;
  dial[step]->SetActive(true);
}

void DoorManager::SetDoor2Material(Material* m) {
  // A body turns about its hinge and a frame is posts and a lintel: what is drawn are
  // their children.
  auto paint = [m](auto& self, SceneObject* o) -> void {
    if (auto* r = o->GetComponent<MeshRenderer>()) r->material = m;
    for (SceneObject* c : o->children()) self(self, c);
  };
  for (SceneObject* o : {m_doorbodys[2], door2frame})
    if (o) paint(paint, o);
}

void DoorManager::LightSphereAndDoor2() {
  ItemManager& items = *gamemanager->itemmanager;
  auto glow = [&](bool on) {
    if (on)
      items.Replace(items.lightsphereoffimage, items.lightsphereonimage);
    else
      items.Replace(items.lightsphereonimage, items.lightsphereoffimage);
  };
  auto lying = [&](bool shown) {
    if (getlightsphere == 0) {
      if (lightsphere->activeSelf() != shown) lightsphere->SetActive(shown);
    } else {
      glow(shown);
    }
  };
  const Vector3 p = gamemanager->maincamera->position();
  if (!(p.x > 5 && p.z > 5)) {
    if (lightsphere->activeSelf()) lightsphere->SetActive(false);
    glow(false);
    return;
  }
  // No candles in the scene: the room stays unlit with every candle out.
  const CandleManager* candles = gamemanager->candlemanager.get();
  if (candles && candles->firestep == CandleManager::kSolved) {
    if (lightsphere->activeSelf()) lightsphere->SetActive(false);
    SetDoor2Material(door);
    glow(false);
    return;
  }
  SetDoor2Material(blackdoor);
  if (dooropens[2] == 1) {
    blackdoor->color = {1, 1, 1, 1};
    lying(false);
  } else {
    blackdoor->color = {0.6f, 0.6f, 0.6f, 1};
    const bool candlesOut = !candles || candles->AllOut();
    lying(candlesOut);
  }
}

void DoorManager::Update() {
  LightSphereAndDoor2();
  bool solved = doorkeyopen1 == 0;
  for (int k = 0; k < kDials && solved; ++k) solved = m_keysteps[k] == kDialSolution[k];
  if (solved) {
    doorkeyopen1 = 1;
    gamemanager->Back();
    gamemanager->doorkeypanel1->SetActive(false);
    gamemanager->aud->PlayOneShot(gamemanager->unlock);
    saved::Set(*services().store, saved::kDoorKeyOpen1, 1);
  }
}

void DoorManager::Load() {
  Store& store = *services().store;
  for (const DoorBody& b : kBodies) {
    if (saved::Get(store, saved::kDoorOpen, b.door) != 1) continue;
    dooropens[b.door] = 1;
    if (SceneObject* body = m_doorbodys[b.door])
      body->SetRotation(Quaternion::Euler({-90, 0, b.openAngle}));
  }
  const int rooms = int(warpmanager->warprooms.size());
  for (int n = 0; n < rooms && n < kDoors; ++n)
    if (saved::Get(store, saved::kWarpRoom, n) == 1) warpmanager->warprooms[n]->SetActive(true);
  getlightsphere = saved::Get(store, saved::kLightSphere);
  doorkeyopen1 = saved::Get(store, saved::kDoorKeyOpen1);
  m_chaosroom = saved::Get(store, saved::kChaosRoomTrigger);
}

}  // namespace ts
