/*
 * Turns touches on room objects into view changes, puzzle steps, messages and saved progress. The
 * scene objects themselves hold much of the state: a handler asks which view is switched on and
 * answers accordingly, so a first touch often opens a close-up from the main view and later
 * touches act inside it. Awake checks the manager links, Start fills the view lists, and Load then
 * lays a saved game over that starting state. Progress is written to the store as the handlers
 * make it, while puzzle details are left to the linked managers. Back climbs one nested view at a
 * time, and ReturnToMainView undoes what opening a close-up switched off.
 */
#include "core/GameManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/DoorManager.h"
#include "core/SaveRepair.h"
#include "core/SavedKeys.h"
#include "frontend/EndingManager.h"
#include "frontend/OpeningManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "inventory/BookManager.h"
#include "inventory/WarpManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/DaemonManager.h"
#include "mechanisms/FallManager.h"
#include "mechanisms/GreenBoxManager.h"
#include "mechanisms/MetalBoardManager.h"
#include "mechanisms/PictureManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
// The pointer must be set. blueboxpanel is not a required field, and Update asks about it only
// after finding blueboxmanager set.
bool Shown(const SceneObject* o) { return o->activeSelf(); }
}  // namespace

// Names the methods that can be run by name. The strings given to Invoke below ("InvokeFireOn",
// "TouchStatueTrigger", "TreasureBoxTrigger") must match entries here, which is why private
// methods are listed too. The number pairs agree with what the handlers index: 0 to 1 for the two
// block views, 0 to 3 for the four candle views.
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
    Step("TouchDoor", &GameManager::TouchDoor, 1, 4),
    Step("TouchBlock", &GameManager::TouchBlock, 0, 1),
    Step("TouchHandle", &GameManager::TouchHandle),
    Step("TouchFall", &GameManager::TouchFall),
    Step("TouchEmitHole1", &GameManager::TouchEmitHole1),
    Step("TouchEmitHole2", &GameManager::TouchEmitHole2),
    Step("TouchTank", &GameManager::TouchTank),
    Step("TouchTankHole", &GameManager::TouchTankHole),
    Step("TouchMetal", &GameManager::TouchMetal, 0, 3),
    Step("TouchCandle", &GameManager::TouchCandle, 0, 3),
    Step("TouchPaint", &GameManager::TouchPaint),
    Step("TouchPicture", &GameManager::TouchPicture),
    Step("InvokeFireOn", &GameManager::InvokeFireOn),
    Step("TouchBlueBox", &GameManager::TouchBlueBox),
    Step("TouchHammerTable", &GameManager::TouchHammerTable),
    Step("TouchGreenBox", &GameManager::TouchGreenBox),
    Step("TouchBook", &GameManager::TouchBook, 0, 3),
    Step("TouchMemo", &GameManager::TouchMemo),
    Step("TouchDaemon", &GameManager::TouchDaemon),
    Step("TouchSignHint", &GameManager::TouchSignHint),
    Step("TouchStatue", &GameManager::TouchStatue),
    Step("TouchStatueTrigger", &GameManager::TouchStatueTrigger),
    Step("TouchTombStone", &GameManager::TouchTombStone),
    Step("TouchWall", &GameManager::TouchWall),
    Step("TouchTreasureTable", &GameManager::TouchTreasureTable),
    Step("TouchTreasureBox", &GameManager::TouchTreasureBox),
    Step("TreasureBoxTrigger", &GameManager::TreasureBoxTrigger),
    Step("TouchExitDoor", &GameManager::TouchExitDoor),
    Step("TouchMap", &GameManager::TouchMap),
};
std::span<const StepDef> GameManager::Steps() const { return kSteps; }

// Pairs each listed member with a name and a flag. A member renamed in the class needs its line
// here changed as well, since the name is a separate string.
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

  v.Field("doormanager", doormanager, kRequired);
  v.Field("blockmanager", blockmanager, kRequired);
  v.Field("picturemanager", picturemanager, kRequired);
  v.Field("blueboxmanager", blueboxmanager, kRequired);
  v.Field("bookmanager", bookmanager, kRequired);
  v.Field("fallmanager", fallmanager, kRequired);
  v.Field("candlemanager", candlemanager, kRequired);
  v.Field("greenboxmanager", greenboxmanager, kRequired);
  v.Field("metalboardmanager", metalboardmanager, kRequired);
  v.Field("daemonmanager", daemonmanager, kRequired);
  v.Field("chaosroommanager", chaosroommanager, kRequired);
  v.Field("itemmanager", itemmanager, kRequired);
  v.Field("endingmanager", endingmanager, kRequired);
  v.Field("hintmanager", hintmanager, kRequired);
  v.Field("magicmanager", magicmanager, kRequired);
  v.Field("openingmanager", openingmanager, kRequired);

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

  // The private members that this class works out itself: Start builds the three view lists, and
  // the touch handlers, Start and Load set the numbers.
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

// The dynamic_cast done here is what lets Load use a plain static_cast on the same links later. An
// unset link passes, because Load skips it too.
void GameManager::Awake() {
  // The restore order calls Load on each manager set: one that cannot restore is a wiring
  // mistake, refused as the scene loads.
  for (ComponentLink* link : RestoreOrder())
    if (*link && !dynamic_cast<SavedManager*>(link->component()))
      throw std::logic_error(std::string(link->typeName()) + " on '" +
                             link->component()->gameObject()->Path() +
                             "' has no saved state to restore");
}

// Must run before Load. It sets the book to "up", which Load may lower to 0; run the other way
// round, it would raise a book the player had already brought down.
void GameManager::Start() {
  // The order is fixed by the indexes used elsewhere: TouchDoor picks 0 for door 1, 1 and 2 for
  // the two sides of door 2, and 3 for door 4. Blocks and candles are indexed directly by the
  // number of the touched object.
  m_doorcameras = {door1camera, door2camera, door2backcamera, door3camera};
  m_blockcameras = {block1camera, block2camera};
  m_candlecameras = {candle1camera, candle2camera, candle3camera, candle4camera};
  m_bookup = 1;
  Store& store = *services().store;
  // Written only when the key is absent, so that a saved 0 survives the start of the scene and
  // Load can still find it.
  if (!saved::Has(store, saved::kBookUp)) saved::Set(store, saved::kBookUp, 1);
}

// The yaw window leaves five degrees either side of 90 for rounding in the turn. A view at x 10, z
// 10, yaw 90 is in the pose; the same spot at yaw 180 is not.
bool GameManager::InPaintPose() const {
  Vector3 p = maincamera->position();
  float yaw = maincamera->localEulerAngles().y;
  return p.x > 5 && p.z > 5 && yaw > 85 && yaw < 95;
}

// Recomputes blocktrigger and cameraon from the views on every call, so a value written to either
// from elsewhere lasts only until the next Update.
void GameManager::Update() {
  blocktrigger->SetActive(Shown(maincamera));

  // Among the close-ups only the door views and the waterfall count. The nested doorkeycamera does
  // not, so cameraon drops while door 1's code is being entered.
  cameraon = Shown(maincamera) || Shown(door1camera) || Shown(door2camera) ||
             Shown(door2backcamera) || Shown(door3camera) || Shown(fallcamera);

  // A partly entered code is forgotten once its panel closes.
  if (blueboxmanager && !Shown(blueboxpanel)) blueboxmanager->pushstep = 0;

  // Only ever shows: the paint hint stays offered after turning away.
  if (InPaintPose()) hintbutton->SetActive(true);
}

// Shared by both turn buttons, and refused in tutorial mode. The angle is saved at once, in
// whatever form the engine reports it: Load brings -90 and 270 to the same facing.
void GameManager::Turn(float degrees) {
  if (tutorialmode) return;
  maincamera->Rotate({0, degrees, 0});
  saved::Set(*services().store, saved::kSaveCameraRot, maincamera->localEulerAngles().y);
}

void GameManager::LeftTurn() { Turn(-90); }
void GameManager::RightTurn() { Turn(90); }

// The turn buttons follow the main view, so they are not on screen while a close-up is open.
void GameManager::MainCamera(bool main) {
  maincamera->SetActive(main);
  leftbutton->SetActive(main);
  rightbutton->SetActive(main);
}

// Switches no camera: it shows the controls that go with a close-up, the back button and the magic
// list.
void GameManager::SubCameraOnOff(bool active) {
  backbutton->SetActive(active);
  magiclist->SetActive(active);
}

// Relies on the lists Start fills; with empty lists the door, block and candle views would stay
// on. Callers that want one of these views showing must switch it on after this call.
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

// Leaves one level per call. From the blue box the first Back shows the table and the second finds
// no nested view and goes on to the main view. The hint button goes off in both cases.
void GameManager::Back() {
  hintbutton->SetActive(false);

  // Nested close-up views return to the view they were opened from, keeping the magic.
  struct NestedView {
    // Pointers to members rather than to objects, so that one static table serves whatever objects
    // the instance holds when Back runs.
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
      // Returning here skips ReturnToMainView, so the back button and magic list stay on and the
      // parent's touch area stays disabled, as the parent close-up needs.
      return;
    }
  }
  ReturnToMainView();
}

// The daemon check has to come before SubCameraOff, which switches daemoncamera off and would make
// the check fail.
void GameManager::ReturnToMainView() {
  // Leaving the daemon's view takes its drawing back to the start.
  if (daemonmanager && Shown(daemoncamera)) daemonmanager->FireOff();
  MainCamera(true);
  SubCameraOff();
  SubCameraOnOff(false);
  magicmanager->HoldReset();
  // These are the objects whose touch area a handler disables on opening their close-up. Another
  // object treated that way must be added here, or it stops answering touches after the first
  // visit.
  for (SceneObject* o : {table, hammertable, tank, daemon, treasuretable}) SetTouchArea(o, true);
}

// An object without a TouchArea is left as it is.
void GameManager::SetTouchArea(SceneObject* object, bool enabled) {
  if (auto* area = object->GetComponent<TouchArea>()) area->enabled = enabled;
}

// The guard is on exactly when the controls are off. The turn buttons are not touched here; they
// belong to MainCamera. Locking drops the hint button, and unlocking brings it back only for a
// block view whose puzzle is still open.
void GameManager::UIOnOff(bool active) {
  for (SceneObject* o : {itemlist, menubutton, backbutton, magiclist}) o->SetActive(active);
  guard->SetActive(!active);
  if (!active) {
    hintbutton->SetActive(false);
    return;
  }
  if (blockmanager && BlockHintDue()) hintbutton->SetActive(true);
}

// Needs blockmanager to be set; UIOnOff tests for that before asking. It also depends on the block
// view already being shown, so it gives false from the main view.
bool GameManager::BlockHintDue() const {
  // In a block view whose puzzle is still open: the water is not where it should go yet.
  const BlockManager& b = *blockmanager;
  // Water or ice on show ends the hint in both views. In the first block's view, with blockup[0]
  // at 1 and flowwater1 hidden, the hint is due; once ice appears, dry is false and it is not.
  const bool dry = !Shown(b.water) && !Shown(b.ice);
  // The two blocks test their stream in opposite senses: the first wants flowwater1 hidden, the
  // second wants flowwater2 showing.
  return (Shown(block1camera) && b.blockup[0] == 1 && !Shown(b.flowwater1) && dry) ||
         (Shown(block2camera) && b.blockup[1] == 1 && Shown(b.flowwater2) && dry);
}

// Tutorial mode blocks only the opening; MenuPanelOff works at any time.
void GameManager::MenuPanelOn() {
  if (!tutorialmode) menupanel->SetActive(true);
}

void GameManager::MenuPanelOff() { menupanel->SetActive(false); }

// Writes nothing to the store, since the touch handlers here save progress as it is made.
void GameManager::GoToStartScene() { scene().RequestReload("GameScene"); }

namespace {

// A saved float that is not a number, or infinite, reads as missing.
float FiniteOrZero(Services& services, saved::Key<float> key) {
  // The bad value is reported but not overwritten, so it stays in the store until the key is next
  // saved.
  float v = saved::Get(*services.store, key);
  if (std::isfinite(v)) return v;
  // NaN is tested first because it compares false with everything: `v > 0` alone would report it
  // as -infinity.
  const char* what = std::isnan(v) ? "NaN" : v > 0 ? "+infinity" : "-infinity";
  services.ReportOnce(std::string("saved ") + key.name + " holds " + what +
                      ", not a finite number; loaded as 0");
  return 0;
}

}  // namespace

// Works by relative moves and rotations on a freshly loaded scene, so a second call would shift
// the view and turn the open lids again. The hub's own state is restored before the managers', in
// the order RestoreOrder gives.
void GameManager::Load() {
  Store& store = *services().store;
  // Comes before the first read, so that everything below sees the store as this call leaves it.
  saved::CompleteInterrupted(store);

  // The view goes back onto the room grid, as every walk and warp leaves it: to the
  // nearest room centre, facing along a wall. A store changed from outside could put it
  // in the void between rooms or looking into a corner.
  Services& s = services();
  const float x = FiniteOrZero(s, saved::kSaveCameraX);
  const float z = FiniteOrZero(s, saved::kSaveCameraZ);
  const float yaw = FiniteOrZero(s, saved::kSaveCameraRot);
  Vector3 centre = WarpManager::kRoomCentres[0];
  double best = INFINITY;  // squared distance, in double so that no float extreme overflows
  // The comparison is strict, so the earlier centre wins a tie. `best` stays a squared distance
  // for the report below: a view 0.3 off its centre gives 0.09 and passes silently, while one 0.6
  // off gives 0.36 and is reported.
  for (const Vector3& c : WarpManager::kRoomCentres) {
    double dx = double(x) - c.x, dz = double(z) - c.z;
    if (dx * dx + dz * dz < best) best = dx * dx + dz * dz, centre = c;
  }
  // Quarter turns; a float this large is a whole number of full turns anyway.
  float quarters = std::nearbyint(yaw / 90.0f);
  // Converting a float beyond the range of int is undefined, so huge turn counts are dropped
  // before the cast. Such a yaw loads as 0 and, being far from 0, is also reported.
  if (!(std::fabs(quarters) < 1e7f)) quarters = 0;
  // In C++ the remainder keeps the sign, hence the added 4. A yaw of -90 gives -1 quarters, then
  // 3, so 270; a yaw of 450 gives 5 quarters, then 1, so 90.
  const float snappedYaw = 90.0f * static_cast<float>((static_cast<int>(quarters) % 4 + 4) % 4);
  // Walking adds float steps, so a saved pose is a centre up to rounding; only a pose
  // well off the grid is worth a report.
  if (best > 0.25 || std::fabs(yaw - 90.0f * quarters) > 1.0f)
    s.ReportOnce("saved view pose is off the room grid; loaded at the nearest room, facing "
                 "along a wall");
  // From the scene's start pose (origin, yaw 0) its own axes are the world axes.
  maincamera->Translate({centre.x, 0, centre.z});
  // The turn follows the move because Translate works along the view's own axes. Turned to 90
  // first, the view would travel sideways to a different spot.
  maincamera->Rotate({0, snappedYaw, 0});

  m_doorkeyopen2 = saved::Get(store, saved::kDoorKeyOpen2);
  lookmapfirst = saved::Get(store, saved::kMap);
  m_chaosfinish = saved::Get(store, saved::kChaosFinish);

  // Flag and lid pose are restored together, with the same rotation TouchBlueBox applies. A turned
  // lid with the flag still 0 would be turned a second time by the next touch.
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
  // A save from before the memo burnt out with the daemon may still show it on its ledge.
  if (saved::Get(store, saved::kSignHint) == 1 || saved::Get(store, saved::kDaemon) == 1)
    signhint->SetActive(false);
  if (saved::Get(store, saved::kTreasureBoxCapOpen) == 1) {
    m_treasureboxcapopen = 1;
    treasureboxcap->Rotate({-90, 0, 0});
  }
  // Only a book brought down: a store without the key (written before the default was)
  // leaves it up.
  if (saved::Has(store, saved::kBookUp) && saved::Get(store, saved::kBookUp) == 0) {
    m_bookup = 0;
    // The pose that bringing the book down leaves.
    if (bookmanager) {
      // Moved before it is tilted, so that the drop runs along the upright axis and not along the
      // tilted one.
      bookmanager->itembook->Translate({0, -3.2f, 0});
      bookmanager->itembook->Rotate({-45, 0, 0});
    }
  }

  // Managers not built yet are unset and have nothing saved to restore.
  for (ComponentLink* link : RestoreOrder())
    if (*link) static_cast<SavedManager*>(link->component())->Load();
}

// Takes the door number, not a view index: 1 maps to view 0, 2 to view 1 or 2, and 4 to view 3.
// Door 2 touched from z 0 gets its front view, from z 10 its back view. Opening a close-up does
// not move maincamera, so the second touch on the same door picks the same view again.
void GameManager::TouchDoor(int number) {
  m_doornum = number;
  // The side the player stands on picks the view; a touch from elsewhere keeps the last one.
  const Vector3 p = maincamera->position();
  if (number == 1 && p.x < 5) m_doorcameranum = 0;
  if (number == 2) {
    if (p.z < 5)
      m_doorcameranum = 1;
    else if (p.z > 5)
      m_doorcameranum = 2;
  }
  if (number == 4 && p.x < -5) m_doorcameranum = 3;
  TouchDoor();
}

// Works on the door and view remembered by the numbered overload. A closed door takes one touch to
// open its close-up and further touches there to deal with its lock; an open door goes past both
// blocks to the last line.
void GameManager::TouchDoor() {
  DoorManager& doors = *doormanager;
  SceneObject* view = m_doorcameras[m_doorcameranum];
  const bool closed = doors.dooropens[m_doornum] == 0;
  if (Shown(maincamera) && closed) {
    MainCamera(false);
    SubCameraOnOff(true);
    view->SetActive(true);
    return;
  }
  if (Shown(view) && closed) {
    if (m_doornum == 4) {
      if (m_doorkeyopen2 == 1) {
        doors.OpenDoor(4, 180);
        return;
      }
      // Shown before the key is looked for and withdrawn if it is held, so the early return leaves
      // the message up.
      notdooropentext->SetActive(true);
      ItemManager& items = *itemmanager;
      const int slot = items.HeldSlotOf(items.keyimage);
      if (slot < 0) return;
      notdooropentext->SetActive(false);
      // This touch only unlocks. The door itself opens on the next one, which finds the flag at 1,
      // and so does a touch after a reload, as the flag is saved.
      m_doorkeyopen2 = 1;
      items.Empty(slot);
      items.UseItem();
      aud->PlayOneShot(unlock);
      saved::Set(*services().store, saved::kDoorKeyOpen2, 1);
      items.SaveItem();
    } else if (m_doornum == 2) {
      // Door 2 opens over the frozen pool.
      if (blockmanager && blockmanager->ice->activeSelf())
        doors.OpenDoor(2, 90);
      else
        notreachdoortext->SetActive(true);
    } else if (m_doornum == 1) {
      // Door 1 is locked by a code, not an item. While doorkeyopen1 is 0 the touch swaps the
      // door's view for the nested code view, and Back swaps them again.
      if (doors.doorkeyopen1 == 0) {
        door1camera->SetActive(false);
        doorkeycamera->SetActive(true);
        doorkeypanel1->SetActive(true);
        hintbutton->SetActive(true);
      } else {
        doors.OpenDoor(1, 180);
      }
    }
    return;
  }
  // Of the open doors only door 2 still answers, and it does so whichever view is showing.
  if (m_doornum == 2 && doors.dooropens[2] == 1) doors.OpenDoor(2, 90);
}

// Switches no other close-up off, so callers use it only when the main view is showing. Moves
// between close-ups have to hide the old view themselves.
void GameManager::OpenCloseUp(SceneObject* view) {
  MainCamera(false);
  SubCameraOnOff(true);
  view->SetActive(true);
}

// blocknum indexes the view list unchecked and must be 0 or 1.
void GameManager::TouchBlock(int blocknum) {
  SceneObject* view = m_blockcameras[blocknum];
  if (Shown(maincamera)) {
    OpenCloseUp(view);
    // Asked after the view is opened, because BlockHintDue looks at which block view is on.
    if (BlockHintDue()) hintbutton->SetActive(true);
  } else if (Shown(view)) {
    blockmanager->BlockUpDown(blocknum);
  }
}

void GameManager::TouchHandle() {
  if (Shown(maincamera))
    OpenCloseUp(handlecamera);
  else if (Shown(handlecamera))
    blockmanager->Handle();
}

void GameManager::TouchFall() {
  if (Shown(maincamera)) {
    OpenCloseUp(fallcamera);
    // The hint is offered only once the map has been looked at and the hammer is no longer in its
    // box.
    if (lookmapfirst == 1 && !Shown(hammer)) hintbutton->SetActive(true);
  } else if (Shown(fallcamera)) {
    fallmanager->TouchFall();
  }
}

// Shares the first block's close-up, so a view opened from the hole also lets TouchBlock(0) move
// the block.
void GameManager::TouchEmitHole1() {
  if (Shown(maincamera))
    OpenCloseUp(block1camera);
  else if (Shown(block1camera))
    (Shown(blockmanager->flowwater1) ? emithole1watertext : emitholetext)->SetActive(true);
}

// Has no branch for the main view: the hole answers only after TouchBlock(1) has opened the second
// block's view.
void GameManager::TouchEmitHole2() {
  if (Shown(block2camera))
    (Shown(blockmanager->flowwater2) ? emithole2watertext : emitholetext)->SetActive(true);
}

void GameManager::TouchTank() {
  if (!Shown(maincamera)) return;
  OpenCloseUp(tankcameara);
  // Off so that touches reach the hole and the key inside; Back switches it on again.
  SetTouchArea(tank, false);
}

// Going in from the tank view needs keywater hidden and the key still there; otherwise the touch
// does nothing. Inside, the message depends on whether the gravity magic is held.
void GameManager::TouchTankHole() {
  const BlockManager& b = *blockmanager;
  if (Shown(tankcameara) && !Shown(b.keywater) && Shown(b.key)) {
    MainCamera(false);
    SubCameraOnOff(true);
    tankcameara->SetActive(false);
    tankholecamera->SetActive(true);
    hintbutton->SetActive(true);
  } else if (Shown(tankholecamera)) {
    (magicmanager->gravitymagichold->activeSelf() ? notreachgravitytext : notreachkeytext)
        ->SetActive(true);
  }
}

// Boards 0 and 1 share the first view, 2 and 3 the second. Touching board 2 from the first view
// moves straight across, with no return to the main view.
void GameManager::TouchMetal(int metalboardnum) {
  SceneObject* own = metalboardnum < 2 ? metalboardcamera1 : metalboardcamera2;
  SceneObject* other = metalboardnum < 2 ? metalboardcamera2 : metalboardcamera1;
  if (Shown(maincamera) || Shown(other)) {
    MainCamera(false);
    SubCameraOnOff(true);
    // Must come before `own` is switched on, since it clears both metal board views.
    SubCameraOff();
    own->SetActive(true);
  } else if (Shown(own)) {
    metalboardmanager->MetalBoardUpDown(metalboardnum);
  }
}

void GameManager::TouchCandle(int candlenum) {
  SceneObject* view = m_candlecameras[candlenum];
  if (Shown(maincamera)) {
    OpenCloseUp(view);
    if (candlemanager->firestep != CandleManager::kSolved) hintbutton->SetActive(true);
  } else if (Shown(view)) {
    // The magic is read at the moment of the touch, so FireOnOff learns whether fire is held now,
    // not when the view was opened.
    candlemanager->FireOnOff(candlenum, magicmanager->firemagichold->activeSelf());
  }
}

void GameManager::TouchPaint() {
  if (Shown(maincamera)) painttext->SetActive(true);
}

void GameManager::TouchPicture() {
  if (!Shown(maincamera)) return;
  OpenCloseUp(picturecamera);
  // The picture manager is told of the request now, while FireOn itself follows a second later
  // through the named step.
  picturemanager->NoteFireOnRequested();
  Invoke("InvokeFireOn", 1.0f);
  // While the blue box or the candle puzzle is unsolved.
  const CandleManager* candles = candlemanager.get();
  // Either manager may be unset, and the two cases differ: without a blue box manager its puzzle
  // gives no hint, while without a candle manager the candle puzzle counts as unsolved.
  const BlueBoxManager* box = blueboxmanager.get();
  if ((box && box->blueboxkeyopen == 0) || !candles || !Shown(candles->paint))
    hintbutton->SetActive(true);
}

void GameManager::InvokeFireOn() { picturemanager->FireOn(); }

// Goes one stage per touch, and only from the table view: the code panel while the box is locked,
// then the lid, then the crystal. Once the crystal is gone a touch does nothing.
void GameManager::TouchBlueBox() {
  if (!Shown(tablecamera)) return;
  BlueBoxManager& box = *blueboxmanager;
  if (box.blueboxkeyopen == 0) {
    tablecamera->SetActive(false);
    blueboxcamera->SetActive(true);
    blueboxpanel->SetActive(true);
    hintbutton->SetActive(true);
  } else if (m_blueboxcapopen == 0) {
    m_blueboxcapopen = 1;
    blueboxcap->Rotate({0, -90, 0});
    saved::Set(*services().store, saved::kBlueBoxCapOpen, 1);
  } else if (Shown(warpclystal)) {
    ItemManager& items = *itemmanager;
    // With full hands the crystal stays in the box and nothing is saved.
    if (!items.Receive(items.warpclystalimage)) return;
    warpclystal->SetActive(false);
    saved::Set(*services().store, saved::kWarpClystal, 1);
    items.SaveItem();
  }
}

void GameManager::TouchHammerTable() {
  if (!Shown(maincamera)) return;
  const CandleManager* candles = candlemanager.get();
  // An unset candle manager counts as unsolved, so the table stays out of reach.
  if (!candles || candles->firestep != CandleManager::kSolved) {
    notlooktext->SetActive(true);
    return;
  }
  OpenCloseUp(hammertablecamera);
  SetTouchArea(hammertable, false);
}

// Follows the same stages as the blue box, but from the hammer table's view and with the hammer as
// the prize.
void GameManager::TouchGreenBox() {
  if (!Shown(hammertablecamera)) return;
  GreenBoxManager& box = *greenboxmanager;
  if (box.greenboxkeyopen == 0) {
    hammertablecamera->SetActive(false);
    greenboxcamera->SetActive(true);
    greenboxpanel->SetActive(true);
    hintbutton->SetActive(true);
  } else if (m_greenboxcapopen == 0) {
    m_greenboxcapopen = 1;
    greenboxcap->Rotate({0, -90, 0});
    saved::Set(*services().store, saved::kGreenBoxCapOpen, 1);
  } else if (Shown(hammer)) {
    ItemManager& items = *itemmanager;
    // With full hands the hammer stays in the box and nothing is saved.
    if (!items.Receive(items.hammerimage)) return;
    hammer->SetActive(false);
    saved::Set(*services().store, saved::kHammer, 1);
    items.SaveItem();
  }
}

// The meaning of a touch depends on the view and on whether the item book is still up. From the
// main view the two hint books are passed on directly, while the item book first gets its close-up
// as long as it is up. The first flag passed on is true when the touch finds the book up in that
// close-up, the second only when gravity magic is held as well.
void GameManager::TouchBook(int booktype) {
  BookManager& books = *bookmanager;
  if (Shown(maincamera)) {
    if (booktype == BookManager::kChaosHintBook || booktype == BookManager::kTreasureHintBook)
      books.TouchBook(booktype, false, false);
    else if (booktype == BookManager::kItemBook && m_bookup == 1)
      OpenCloseUp(itembookcamera);
    else if (booktype == BookManager::kItemBook)
      books.TouchBook(booktype, false, false);
  } else if (Shown(itembookcamera)) {
    if (m_bookup == 0) {
      books.TouchBook(booktype, false, false);
    } else if (magicmanager->gravitymagichold->activeSelf()) {
      // From here on touches take the plain reading branch. The 0 saved below is what makes Load
      // repeat the lowered pose.
      m_bookup = 0;
      books.TouchBook(booktype, true, true);
      saved::Set(*services().store, saved::kBookUp, 0);
    } else {
      books.TouchBook(booktype, true, false);
    }
  } else if (Shown(treasurecamera)) {
    books.TouchBook(booktype, false, false);
  }
}

void GameManager::TouchMemo() {
  if (Shown(tablecamera)) (Shown(warpclystal) ? memobeforetext : memoaftertext)->SetActive(true);
}

void GameManager::TouchDaemon() {
  if (Shown(maincamera)) {
    OpenCloseUp(daemoncamera);
    SetTouchArea(daemon, false);
    if (!Shown(signhint)) hintbutton->SetActive(true);
  } else if (Shown(daemoncamera)) {
    // The daemon has to be gone before the sphere at its feet can be taken; until then the touch
    // only brings up its message.
    if (Shown(daemon)) {
      daemontext->SetActive(true);
      return;
    }
    ItemManager& items = *itemmanager;
    // With full hands the sphere stays at the daemon's feet and nothing is saved.
    if (!items.Receive(items.darksphereimage)) return;
    darksphere->SetActive(false);
    saved::Set(*services().store, saved::kDarkSphere, 1);
    items.SaveItem();
  }
}

// Taken straight from the main view, with no close-up. The item is received before the memo is
// hidden, so a refusal changes nothing.
void GameManager::TouchSignHint() {
  if (!Shown(maincamera)) return;
  ItemManager& items = *itemmanager;
  // With full hands the memo stays on its ledge and nothing is saved.
  if (!items.Receive(items.signmemoimage)) return;
  signhint->SetActive(false);
  saved::Set(*services().store, saved::kSignHint, 1);
  items.SaveItem();
}

// Serves two offerings, told apart by m_chaosfinish. The message goes up first and is withdrawn if
// the wanted item is in hand.
void GameManager::TouchStatue() {
  if (Shown(maincamera)) {
    OpenCloseUp(statuecamera);
    hintbutton->SetActive(true);
    return;
  }
  if (!Shown(statuecamera)) return;
  ChaosRoomManager& chaos = *chaosroommanager;
  ItemManager& items = *itemmanager;
  // Before the chaos ends the statue wants the chaos sphere, after it the warp crystal.
  SceneObject* text = m_chaosfinish == 0 ? chaostext : statuetext;
  const Picture* wanted = m_chaosfinish == 0 ? items.chaossphereimage : items.warpclystalimage;
  SceneObject* set = m_chaosfinish == 0 ? chaos.chaossphere : chaos.warpclystal;
  text->SetActive(true);
  for (int i = 0; i < ItemManager::kSlots; ++i) {
    // Having the item is not enough: its slot must also be the one marked as held.
    if (items.SlotPicture(i) != wanted || !items.itemholds[i]->activeSelf()) continue;
    text->SetActive(false);
    set->SetActive(true);
    items.Empty(i);
    items.UseItem();
    UIOnOff(false);
    // The controls are locked during the delay. m_chaosfinish is left alone until the trigger
    // runs, because the trigger reads it to know which offering was made.
    Invoke("TouchStatueTrigger", 0.8f);
    items.SaveItem();
  }
}

// The first offering ends the chaos and saves that; the second moves the statue.
void GameManager::TouchStatueTrigger() {
  if (m_chaosfinish == 0) {
    chaosroommanager->ChaosRoomOff();
    m_chaosfinish = 1;
    saved::Set(*services().store, saved::kChaosFinish, 1);
  } else {
    chaosroommanager->MoveStatue();
  }
}

void GameManager::TouchTombStone() {
  if (Shown(maincamera)) tombstonetext->SetActive(true);
}

void GameManager::TouchWall() {
  if (Shown(maincamera) && m_chaosfinish == 0) chaosroomtext->SetActive(true);
}

void GameManager::TouchTreasureTable() {
  if (!Shown(maincamera)) return;
  OpenCloseUp(treasurecamera);
  SetTouchArea(treasuretable, false);
  // The hint is for the statue, so it is not offered once the statue is hidden or when there is no
  // chaos room manager.
  if (chaosroommanager && Shown(chaosroommanager->statue)) hintbutton->SetActive(true);
}

// Takes the statue, the lid and the ending in turn. With the statue out of the way, one touch
// opens the lid and the next locks the controls and starts the ending 0.8 seconds later. A lid
// restored as open by Load goes straight to the ending.
void GameManager::TouchTreasureBox() {
  if (!Shown(treasurecamera)) return;
  // No chaos room in the scene: no statue guards the box.
  if (chaosroommanager && Shown(chaosroommanager->statue)) {
    treasureboxtext->SetActive(true);
    return;
  }
  if (m_treasureboxcapopen == 0) {
    m_treasureboxcapopen = 1;
    treasureboxcap->Rotate({-90, 0, 0});
    saved::Set(*services().store, saved::kTreasureBoxCapOpen, 1);
    return;
  }
  UIOnOff(false);
  Invoke("TreasureBoxTrigger", 0.8f);
}

void GameManager::TreasureBoxTrigger() { endingmanager->EndingPanelOn(); }

// TouchBlueBox and TouchMemo both require tablecamera to be on, so this touch is the way in to
// them.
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
  // Remembered and saved because TouchFall offers its hint only to a player who has seen the map.
  lookmapfirst = 1;
  hintbutton->SetActive(true);
  saved::Set(*services().store, saved::kMap, 1);
}

}  // namespace ts
