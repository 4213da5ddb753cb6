#include "core/GameManager.h"

#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "frontend/OpeningManager.h"
#include "inventory/MagicManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
bool Shown(const SceneObject* o) { return o->activeSelf(); }
}  // namespace

const StepDef GameManager::kSteps[] = {
    Step("MainCamera", &GameManager::MainCamera),
    Step("SubCameraOnOff", &GameManager::SubCameraOnOff),
    Step("SubCameraOff", &GameManager::SubCameraOff),
    Step("LeftTurn", &GameManager::LeftTurn),
    Step("RightTurn", &GameManager::RightTurn),
    Step("Back", &GameManager::Back),
    Step("UIOnOff", &GameManager::UIOnOff),
    Step("MenuPanelOn", &GameManager::MenuPanelOn),
    Step("MenuPanelOff", &GameManager::MenuPanelOff),
    Step("GoToStartScene", &GameManager::GoToStartScene),
    Step("Load", &GameManager::Load),
    Step("TouchTable", &GameManager::TouchTable),
    Step("TouchExitDoor", &GameManager::TouchExitDoor),
    Step("TouchMap", &GameManager::TouchMap),
};
std::span<const StepDef> GameManager::Steps() const { return kSteps; }

void GameManager::Fields(FieldVisitor& v) {
  v.Field("guard", guard, kRequired);
  v.Field("table", table, kRequired);
  v.Field("hammertable", hammertable, kRequired);
  v.Field("blueboxcap", blueboxcap, kRequired);
  v.Field("greenboxcap", greenboxcap, kRequired);
  v.Field("treasureboxcap", treasureboxcap, kRequired);
  v.Field("warpclystal", warpclystal, kRequired);
  v.Field("hammer", hammer, kRequired);
  v.Field("tank", tank, kRequired);
  v.Field("daemon", daemon, kRequired);
  v.Field("signhint", signhint, kRequired);
  v.Field("darksphere", darksphere, kRequired);
  v.Field("treasuretable", treasuretable, kRequired);
  v.Field("blocktrigger", blocktrigger, kRequired);

  v.Field("maincamera", maincamera, kRequired);
  v.Field("door1camera", door1camera, kRequired);
  v.Field("door2camera", door2camera, kRequired);
  v.Field("door2backcamera", door2backcamera, kRequired);
  v.Field("door3camera", door3camera, kRequired);
  v.Field("block1camera", block1camera, kRequired);
  v.Field("block2camera", block2camera, kRequired);
  v.Field("handlecamera", handlecamera, kRequired);
  v.Field("picturecamera", picturecamera, kRequired);
  v.Field("tablecamera", tablecamera, kRequired);
  v.Field("blueboxcamera", blueboxcamera, kRequired);
  v.Field("mapcamera", mapcamera, kRequired);
  v.Field("itembookcamera", itembookcamera, kRequired);
  v.Field("fallcamera", fallcamera, kRequired);
  v.Field("candle1camera", candle1camera, kRequired);
  v.Field("candle2camera", candle2camera, kRequired);
  v.Field("candle3camera", candle3camera, kRequired);
  v.Field("candle4camera", candle4camera, kRequired);
  v.Field("hammertablecamera", hammertablecamera, kRequired);
  v.Field("greenboxcamera", greenboxcamera, kRequired);
  v.Field("tankcameara", tankcameara, kRequired);
  v.Field("tankholecamera", tankholecamera, kRequired);
  v.Field("metalboardcamera1", metalboardcamera1, kRequired);
  v.Field("metalboardcamera2", metalboardcamera2, kRequired);
  v.Field("doorkeycamera", doorkeycamera, kRequired);
  v.Field("daemoncamera", daemoncamera, kRequired);
  v.Field("treasurecamera", treasurecamera, kRequired);
  v.Field("statuecamera", statuecamera, kRequired);

  v.Field("menupanel", menupanel, kRequired);
  v.Field("blueboxpanel", blueboxpanel);
  v.Field("greenboxpanel", greenboxpanel);
  v.Field("doorkeypanel1", doorkeypanel1);

  v.Field("emitholetext", emitholetext);
  v.Field("emithole1watertext", emithole1watertext);
  v.Field("emithole2watertext", emithole2watertext);
  v.Field("memobeforetext", memobeforetext);
  v.Field("memoaftertext", memoaftertext);
  v.Field("notreachdoortext", notreachdoortext);
  v.Field("exitdoortext", exitdoortext, kRequired);
  v.Field("notlooktext", notlooktext);
  v.Field("painttext", painttext);
  v.Field("notreachkeytext", notreachkeytext);
  v.Field("daemontext", daemontext);
  v.Field("notdooropentext", notdooropentext);
  v.Field("treasureboxtext", treasureboxtext);
  v.Field("chaostext", chaostext);
  v.Field("statuetext", statuetext);
  v.Field("tombstonetext", tombstonetext);
  v.Field("chaosroomtext", chaosroomtext);
  v.Field("notreachgravitytext", notreachgravitytext);

  v.Field("doormanager", doormanager);
  v.Field("blockmanager", blockmanager);
  v.Field("picturemanager", picturemanager);
  v.Field("blueboxmanager", blueboxmanager);
  v.Field("bookmanager", bookmanager);
  v.Field("fallmanager", fallmanager);
  v.Field("candlemanager", candlemanager);
  v.Field("greenboxmanager", greenboxmanager);
  v.Field("metalboardmanager", metalboardmanager);
  v.Field("daemonmanager", daemonmanager);
  v.Field("chaosroommanager", chaosroommanager);
  v.Field("itemmanager", itemmanager);
  v.Field("endingmanager", endingmanager);
  v.Field("hintmanager", hintmanager);
  v.Field("magicmanager", magicmanager, kRequired);
  v.Field("openingmanager", openingmanager);

  v.Field("leftbutton", leftbutton, kRequired);
  v.Field("rightbutton", rightbutton, kRequired);
  v.Field("backbutton", backbutton, kRequired);
  v.Field("itemlist", itemlist, kRequired);
  v.Field("menubutton", menubutton, kRequired);
  v.Field("magiclist", magiclist, kRequired);
  v.Field("hintbutton", hintbutton, kRequired);

  v.Field("aud", aud, kRequired);
  v.Field("unlock", unlock);
  v.Field("click", click);
  v.Field("airmagic", airmagic);
  v.Field("freezemagic", freezemagic);
  v.Field("firemagic", firemagic);
  v.Field("itemget", itemget);

  v.Field("tutorialmode", tutorialmode);
  v.Field("lookmapfirst", lookmapfirst);
  v.Field("cameraon", cameraon);

  v.Field("doorcameras", m_doorcameras, kState);
  v.Field("blockcameras", m_blockcameras, kState);
  v.Field("candlecameras", m_candlecameras, kState);
  v.Field("doornum", m_doornum, kState);
  v.Field("doorcameranum", m_doorcameranum, kState);
  v.Field("doorkeyopen2", m_doorkeyopen2, kState);
  v.Field("blueboxcapopen", m_blueboxcapopen, kState);
  v.Field("bookup", m_bookup, kState);
  v.Field("greenboxcapopen", m_greenboxcapopen, kState);
  v.Field("chaosfinish", m_chaosfinish, kState);
  v.Field("treasureboxcapopen", m_treasureboxcapopen, kState);
}

void GameManager::Awake() {
  // The restore order calls Load on each manager set: one that cannot restore is a wiring
  // mistake, refused as the scene loads.
  for (ComponentLink* link : RestoreOrder())
    if (*link && !dynamic_cast<SavedManager*>(link->component()))
      throw std::logic_error(std::string(link->typeName()) + " on '" +
                             link->component()->gameObject()->Path() +
                             "' has no saved state to restore");
}

void GameManager::Start() {
  m_doorcameras = {door1camera, door2camera, door2backcamera, door3camera};
  m_blockcameras = {block1camera, block2camera};
  m_candlecameras = {candle1camera, candle2camera, candle3camera, candle4camera};
  m_bookup = 1;
  Store& store = *services().store;
  if (!saved::Has(store, saved::kBookUp)) saved::Set(store, saved::kBookUp, 1);
}

bool GameManager::InPaintPose() const {
  Vector3 p = maincamera->position();
  float yaw = maincamera->localEulerAngles().y;
  return p.x > 5 && p.z > 5 && yaw > 85 && yaw < 95;
}

void GameManager::Update() {
  blocktrigger->SetActive(Shown(maincamera));

  cameraon = Shown(maincamera) || Shown(door1camera) || Shown(door2camera) ||
             Shown(door2backcamera) || Shown(door3camera) || Shown(fallcamera);

  // Open link: BlueBoxManager.pushstep := 0 in every frame in which blueboxpanel is hidden,
  // so a partly entered code is forgotten once its panel closes.

  // Only ever shows: the paint hint stays offered after turning away.
  if (InPaintPose()) hintbutton->SetActive(true);
}

void GameManager::Turn(float degrees) {
  if (tutorialmode) return;
  maincamera->Rotate({0, degrees, 0});
  saved::Set(*services().store, saved::kSaveCameraRot, maincamera->localEulerAngles().y);
}

void GameManager::LeftTurn() { Turn(-90); }
void GameManager::RightTurn() { Turn(90); }

void GameManager::MainCamera(bool main) {
  maincamera->SetActive(main);
  leftbutton->SetActive(main);
  rightbutton->SetActive(main);
}

void GameManager::SubCameraOnOff(bool active) {
  backbutton->SetActive(active);
  magiclist->SetActive(active);
}

void GameManager::SubCameraOff() {
  // blueboxcamera and doorkeycamera are nested views: Back leaves them through their parents.
  for (SceneObject* view : m_doorcameras) view->SetActive(false);
  for (SceneObject* view : m_blockcameras) view->SetActive(false);
  for (SceneObject* view : m_candlecameras) view->SetActive(false);
  for (SceneObject* view :
       {handlecamera, picturecamera, tablecamera, mapcamera, itembookcamera, fallcamera,
        hammertablecamera, greenboxcamera, tankcameara, tankholecamera, metalboardcamera1,
        metalboardcamera2, daemoncamera, treasurecamera, statuecamera})
    view->SetActive(false);
}

void GameManager::Back() {
  hintbutton->SetActive(false);

  // Nested close-up views return to the view they were opened from, keeping the magic.
  struct NestedView {
    SceneObject* GameManager::*view;
    SceneObject* GameManager::*parent;
  };
  static const NestedView kNested[] = {
      {&GameManager::blueboxcamera, &GameManager::tablecamera},
      {&GameManager::greenboxcamera, &GameManager::hammertablecamera},
      {&GameManager::tankholecamera, &GameManager::tankcameara},
      {&GameManager::doorkeycamera, &GameManager::door1camera},
  };
  for (const NestedView& n : kNested) {
    if (Shown(this->*n.view)) {
      (this->*n.view)->SetActive(false);
      (this->*n.parent)->SetActive(true);
      return;
    }
  }
  ReturnToMainView();
}

void GameManager::ReturnToMainView() {
  // Open link: DaemonManager.FireOff() when daemoncamera is active, before the main view
  // returns.
  MainCamera(true);
  SubCameraOff();
  SubCameraOnOff(false);
  magicmanager->HoldReset();
  for (SceneObject* o : {table, hammertable, tank, daemon, treasuretable}) SetTouchArea(o, true);
}

void GameManager::SetTouchArea(SceneObject* object, bool enabled) {
  if (auto* area = object->GetComponent<TouchArea>()) area->enabled = enabled;
}

void GameManager::UIOnOff(bool active) {
  for (SceneObject* o : {itemlist, menubutton, backbutton, magiclist}) o->SetActive(active);
  guard->SetActive(!active);
  if (!active) {
    hintbutton->SetActive(false);
    return;
  }
  // Open link: show hintbutton again in a block view whose puzzle is open, by
  // BlockManager's state: block1camera active, blockup[0] = 1 and flowwater1, water and
  // ice inactive; or block2camera active, blockup[1] = 1, flowwater2 active and water and
  // ice inactive. Until then unlocking leaves the hint button as it is.
}

void GameManager::MenuPanelOn() {
  if (!tutorialmode) menupanel->SetActive(true);
}

void GameManager::MenuPanelOff() { menupanel->SetActive(false); }

void GameManager::GoToStartScene() { scene().RequestReload("GameScene"); }

void GameManager::Load() {
  Store& store = *services().store;

  // From the scene's start pose (origin, yaw 0) its own axes are the world axes.
  maincamera->Translate(
      {saved::Get(store, saved::kSaveCameraX), 0, saved::Get(store, saved::kSaveCameraZ)});
  maincamera->Rotate({0, saved::Get(store, saved::kSaveCameraRot), 0});

  m_doorkeyopen2 = saved::Get(store, saved::kDoorKeyOpen2);
  lookmapfirst = saved::Get(store, saved::kMap);
  m_chaosfinish = saved::Get(store, saved::kChaosFinish);

  if (saved::Get(store, saved::kBlueBoxCapOpen) == 1) {
    m_blueboxcapopen = 1;
    blueboxcap->Rotate({0, -90, 0});
  }
  if (saved::Get(store, saved::kWarpClystal) == 1) warpclystal->SetActive(false);
  if (saved::Get(store, saved::kGreenBoxCapOpen) == 1) {
    m_greenboxcapopen = 1;
    greenboxcap->Rotate({0, -90, 0});
  }
  if (saved::Get(store, saved::kHammer) == 1) hammer->SetActive(false);
  if (saved::Get(store, saved::kDarkSphere) == 1) darksphere->SetActive(false);
  if (saved::Get(store, saved::kSignHint) == 1) signhint->SetActive(false);
  if (saved::Get(store, saved::kTreasureBoxCapOpen) == 1) {
    m_treasureboxcapopen = 1;
    treasureboxcap->Rotate({-90, 0, 0});
  }
  // Only a book brought down: a store without the key (written before the default was)
  // leaves it up.
  if (saved::Has(store, saved::kBookUp) && saved::Get(store, saved::kBookUp) == 0) {
    m_bookup = 0;
    // Open link: move BookManager.itembook by (0, -3.2, 0) along its own axes, then rotate
    // it by -45 degrees about its own x axis: the pose that bringing it down leaves.
  }

  // Managers not built yet are unset and have nothing saved to restore.
  for (ComponentLink* link : RestoreOrder())
    if (*link) static_cast<SavedManager*>(link->component())->Load();
}

void GameManager::TouchTable() {
  if (!Shown(maincamera)) return;
  MainCamera(false);
  SubCameraOnOff(true);
  tablecamera->SetActive(true);
  // Off so that touches reach the boxes on the table; Back switches it on again.
  SetTouchArea(table, false);
}

void GameManager::TouchExitDoor() {
  if (Shown(maincamera)) exitdoortext->SetActive(true);
}

void GameManager::TouchMap() {
  if (!Shown(maincamera)) return;
  MainCamera(false);
  SubCameraOnOff(true);
  mapcamera->SetActive(true);
  lookmapfirst = 1;
  hintbutton->SetActive(true);
  saved::Set(*services().store, saved::kMap, 1);
}

}  // namespace ts
