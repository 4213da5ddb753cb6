#include "core/GameManager.h"

#include "core/SavedKeys.h"
#include "core/SceneChecks.h"
#include "frontend/OpeningManager.h"
#include "inventory/MagicManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
bool Shown(const SceneObject* o) { return o->activeSelf(); }
}  // namespace

GameManager::GameManager() {
  RegisterStep("MainCamera", &GameManager::MainCamera);
  RegisterStep("SubCameraOnOff", &GameManager::SubCameraOnOff);
  RegisterStep("SubCameraOff", &GameManager::SubCameraOff);
  RegisterStep("LeftTurn", &GameManager::LeftTurn);
  RegisterStep("RightTurn", &GameManager::RightTurn);
  RegisterStep("Back", &GameManager::Back);
  RegisterStep("UIOnOff", &GameManager::UIOnOff);
  RegisterStep("MenuPanelOn", &GameManager::MenuPanelOn);
  RegisterStep("MenuPanelOff", &GameManager::MenuPanelOff);
  RegisterStep("GoToStartScene", &GameManager::GoToStartScene);
  RegisterStep("Load", &GameManager::Load);
  RegisterStep("TouchTable", &GameManager::TouchTable);
  RegisterStep("TouchExitDoor", &GameManager::TouchExitDoor);
  RegisterStep("TouchMap", &GameManager::TouchMap);
}

void GameManager::Fields(FieldVisitor& v) {
  v.Field("guard", guard);
  v.Field("table", table);
  v.Field("hammertable", hammertable);
  v.Field("blueboxcap", blueboxcap);
  v.Field("greenboxcap", greenboxcap);
  v.Field("treasureboxcap", treasureboxcap);
  v.Field("warpclystal", warpclystal);
  v.Field("hammer", hammer);
  v.Field("tank", tank);
  v.Field("daemon", daemon);
  v.Field("signhint", signhint);
  v.Field("darksphere", darksphere);
  v.Field("treasuretable", treasuretable);
  v.Field("blocktrigger", blocktrigger);

  v.Field("maincamera", maincamera);
  v.Field("door1camera", door1camera);
  v.Field("door2camera", door2camera);
  v.Field("door2backcamera", door2backcamera);
  v.Field("door3camera", door3camera);
  v.Field("block1camera", block1camera);
  v.Field("block2camera", block2camera);
  v.Field("handlecamera", handlecamera);
  v.Field("picturecamera", picturecamera);
  v.Field("tablecamera", tablecamera);
  v.Field("blueboxcamera", blueboxcamera);
  v.Field("mapcamera", mapcamera);
  v.Field("itembookcamera", itembookcamera);
  v.Field("fallcamera", fallcamera);
  v.Field("candle1camera", candle1camera);
  v.Field("candle2camera", candle2camera);
  v.Field("candle3camera", candle3camera);
  v.Field("candle4camera", candle4camera);
  v.Field("hammertablecamera", hammertablecamera);
  v.Field("greenboxcamera", greenboxcamera);
  v.Field("tankcameara", tankcameara);
  v.Field("tankholecamera", tankholecamera);
  v.Field("metalboardcamera1", metalboardcamera1);
  v.Field("metalboardcamera2", metalboardcamera2);
  v.Field("doorkeycamera", doorkeycamera);
  v.Field("daemoncamera", daemoncamera);
  v.Field("treasurecamera", treasurecamera);
  v.Field("statuecamera", statuecamera);

  v.Field("menupanel", menupanel);
  v.Field("blueboxpanel", blueboxpanel);
  v.Field("greenboxpanel", greenboxpanel);
  v.Field("doorkeypanel1", doorkeypanel1);

  v.Field("emitholetext", emitholetext);
  v.Field("emithole1watertext", emithole1watertext);
  v.Field("emithole2watertext", emithole2watertext);
  v.Field("memobeforetext", memobeforetext);
  v.Field("memoaftertext", memoaftertext);
  v.Field("notreachdoortext", notreachdoortext);
  v.Field("exitdoortext", exitdoortext);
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

  v.Field("magicmanager", magicmanager);
  v.Field("openingmanager", openingmanager);

  v.Field("leftbutton", leftbutton);
  v.Field("rightbutton", rightbutton);
  v.Field("backbutton", backbutton);
  v.Field("itemlist", itemlist);
  v.Field("menubutton", menubutton);
  v.Field("magiclist", magiclist);
  v.Field("hintbutton", hintbutton);

  v.Field("aud", aud);
  v.Field("unlock", unlock);
  v.Field("click", click);
  v.Field("airmagic", airmagic);
  v.Field("freezemagic", freezemagic);
  v.Field("firemagic", firemagic);
  v.Field("itemget", itemget);

  v.Field("tutorialmode", tutorialmode);
  v.Field("lookmapfirst", lookmapfirst);
  v.Field("cameraon", cameraon);
}

void GameManager::Awake() {
  // What the steps built so far touch. Message panels and lock panels join as the handlers
  // that show them land.
  RequireFields(*this, {
                           {"guard", guard},
                           {"table", table},
                           {"hammertable", hammertable},
                           {"blueboxcap", blueboxcap},
                           {"greenboxcap", greenboxcap},
                           {"treasureboxcap", treasureboxcap},
                           {"warpclystal", warpclystal},
                           {"hammer", hammer},
                           {"tank", tank},
                           {"daemon", daemon},
                           {"signhint", signhint},
                           {"darksphere", darksphere},
                           {"treasuretable", treasuretable},
                           {"blocktrigger", blocktrigger},
                           {"maincamera", maincamera},
                           {"door1camera", door1camera},
                           {"door2camera", door2camera},
                           {"door2backcamera", door2backcamera},
                           {"door3camera", door3camera},
                           {"block1camera", block1camera},
                           {"block2camera", block2camera},
                           {"handlecamera", handlecamera},
                           {"picturecamera", picturecamera},
                           {"tablecamera", tablecamera},
                           {"blueboxcamera", blueboxcamera},
                           {"mapcamera", mapcamera},
                           {"itembookcamera", itembookcamera},
                           {"fallcamera", fallcamera},
                           {"candle1camera", candle1camera},
                           {"candle2camera", candle2camera},
                           {"candle3camera", candle3camera},
                           {"candle4camera", candle4camera},
                           {"hammertablecamera", hammertablecamera},
                           {"greenboxcamera", greenboxcamera},
                           {"tankcameara", tankcameara},
                           {"tankholecamera", tankholecamera},
                           {"metalboardcamera1", metalboardcamera1},
                           {"metalboardcamera2", metalboardcamera2},
                           {"doorkeycamera", doorkeycamera},
                           {"daemoncamera", daemoncamera},
                           {"treasurecamera", treasurecamera},
                           {"statuecamera", statuecamera},
                           {"menupanel", menupanel},
                           {"exitdoortext", exitdoortext},
                           {"magicmanager", magicmanager},
                           {"leftbutton", leftbutton},
                           {"rightbutton", rightbutton},
                           {"backbutton", backbutton},
                           {"itemlist", itemlist},
                           {"menubutton", menubutton},
                           {"magiclist", magiclist},
                           {"hintbutton", hintbutton},
                           {"aud", aud},
                       });
}

void GameManager::Start() {
  m_doorcameras = {door1camera, door2camera, door2backcamera, door3camera};
  m_blockcameras = {block1camera, block2camera};
  m_candlecameras = {candle1camera, candle2camera, candle3camera, candle4camera};
  m_bookup = 1;
  Store& store = *services().store;
  if (!store.HasKey(saved::kBookUp)) store.SetInt(saved::kBookUp, 1);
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
  services().store->SetFloat(saved::kSaveCameraRot, maincamera->localEulerAngles().y);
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
      {store.GetFloat(saved::kSaveCameraX), 0, store.GetFloat(saved::kSaveCameraZ)});
  maincamera->Rotate({0, store.GetFloat(saved::kSaveCameraRot), 0});

  m_doorkeyopen2 = store.GetInt(saved::kDoorKeyOpen2);
  lookmapfirst = store.GetInt(saved::kMap);
  m_chaosfinish = store.GetInt(saved::kChaosFinish);

  if (store.GetInt(saved::kBlueBoxCapOpen) == 1) {
    m_blueboxcapopen = 1;
    blueboxcap->Rotate({0, -90, 0});
  }
  if (store.GetInt(saved::kWarpClystal) == 1) warpclystal->SetActive(false);
  if (store.GetInt(saved::kGreenBoxCapOpen) == 1) {
    m_greenboxcapopen = 1;
    greenboxcap->Rotate({0, -90, 0});
  }
  if (store.GetInt(saved::kHammer) == 1) hammer->SetActive(false);
  if (store.GetInt(saved::kDarkSphere) == 1) darksphere->SetActive(false);
  if (store.GetInt(saved::kSignHint) == 1) signhint->SetActive(false);
  if (store.GetInt(saved::kTreasureBoxCapOpen) == 1) {
    m_treasureboxcapopen = 1;
    treasureboxcap->Rotate({-90, 0, 0});
  }
  if (store.GetInt(saved::kBookUp) == 0) {
    m_bookup = 0;
    // Open link: move BookManager.itembook by (0, -3.2, 0) along its own axes, then rotate
    // it by -45 degrees about its own x axis: the pose that bringing it down leaves.
  }

  // Open link, in this order (BlockManager asks whether the waterfall flows, so
  // FallManager restores first): ItemManager.LoadItem(), BlueBoxManager.Load(),
  // FallManager.Load(), BlockManager.Load(), BookManager.Load(), CandleManager.Load(),
  // ChaosRoomManager.Load(), DaemonManager.Load(), DoorManager.Load(),
  // GreenBoxManager.Load(), MetalBoardManager.Load().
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
  services().store->SetInt(saved::kMap, 1);
}

}  // namespace ts
