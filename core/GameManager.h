#pragma once

#include <array>
#include <vector>

#include "core/SavedManager.h"
#include "platform/Assets.h"
#include "platform/Component.h"

namespace ts {

class AudioSource;
class MagicManager;
class OpeningManager;
class SceneObject;

// The managers of the other subsystems. The hub refers to them before their classes are
// built; a reference left unset acts as that manager's neutral state.
class BlockManager;
class BlueBoxManager;
class BookManager;
class CandleManager;
class ChaosRoomManager;
class DaemonManager;
class DoorManager;
class EndingManager;
class FallManager;
class GreenBoxManager;
class HintManager;
class ItemManager;
class MetalBoardManager;
class PictureManager;

// The hub of the scene: the views, the on-screen controls, the message panels, the sound
// clips and the other managers. It turns the main view, switches between the main view
// and the close-up views, walks the fixed back graph, locks the controls during timed
// sequences, runs the menu and restores a saved game.
class GameManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "GameManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Views.
  void MainCamera(bool main);
  void SubCameraOnOff(bool active);
  void SubCameraOff();
  void LeftTurn();
  void RightTurn();
  void Back();
  // Locks (false) or unlocks (true) the controls around a timed sequence.
  void UIOnOff(bool active);

  // Menu.
  void MenuPanelOn();
  void MenuPanelOff();
  void GoToStartScene();

  // Restores a saved game; called once per scene, before the game is entered.
  void Load();

  // Doors: a touch on door body 1, 2 or 4 (its close-up view first, then the door itself).
  void TouchDoor(int number);

  // The water: blocks, handle, waterfall, emit holes, key tank; the metal boards.
  void TouchBlock(int blocknum);
  void TouchHandle();
  void TouchFall();
  void TouchEmitHole1();
  void TouchEmitHole2();
  void TouchTank();
  void TouchTankHole();
  void TouchMetal(int metalboardnum);

  // The dark room and the picture.
  void TouchCandle(int candlenum);
  void TouchPaint();
  void TouchPicture();

  // The boxes, the books and the memo.
  void TouchBlueBox();
  void TouchHammerTable();
  void TouchGreenBox();
  void TouchBook(int booktype);
  void TouchMemo();

  // The daemon and the sign memo.
  void TouchDaemon();
  void TouchSignHint();

  // The chaos room.
  void TouchStatue();
  void TouchTombStone();
  void TouchWall();

  // The treasure table and box.
  void TouchTreasureTable();
  void TouchTreasureBox();

  // Touch handlers of the hall.
  void TouchTable();
  void TouchExitDoor();
  void TouchMap();

  // Scene objects of the rooms.
  SceneObject* guard = nullptr;
  SceneObject* table = nullptr;
  SceneObject* hammertable = nullptr;
  SceneObject* blueboxcap = nullptr;
  SceneObject* greenboxcap = nullptr;
  SceneObject* treasureboxcap = nullptr;
  SceneObject* warpclystal = nullptr;
  SceneObject* hammer = nullptr;
  SceneObject* tank = nullptr;
  SceneObject* daemon = nullptr;
  SceneObject* signhint = nullptr;
  SceneObject* darksphere = nullptr;
  SceneObject* treasuretable = nullptr;
  SceneObject* blocktrigger = nullptr;

  // Views.
  SceneObject* maincamera = nullptr;
  SceneObject* door1camera = nullptr;
  SceneObject* door2camera = nullptr;
  SceneObject* door2backcamera = nullptr;
  SceneObject* door3camera = nullptr;
  SceneObject* block1camera = nullptr;
  SceneObject* block2camera = nullptr;
  SceneObject* handlecamera = nullptr;
  SceneObject* picturecamera = nullptr;
  SceneObject* tablecamera = nullptr;
  SceneObject* blueboxcamera = nullptr;
  SceneObject* mapcamera = nullptr;
  SceneObject* itembookcamera = nullptr;
  SceneObject* fallcamera = nullptr;
  SceneObject* candle1camera = nullptr;
  SceneObject* candle2camera = nullptr;
  SceneObject* candle3camera = nullptr;
  SceneObject* candle4camera = nullptr;
  SceneObject* hammertablecamera = nullptr;
  SceneObject* greenboxcamera = nullptr;
  SceneObject* tankcameara = nullptr;
  SceneObject* tankholecamera = nullptr;
  SceneObject* metalboardcamera1 = nullptr;
  SceneObject* metalboardcamera2 = nullptr;
  SceneObject* doorkeycamera = nullptr;
  SceneObject* daemoncamera = nullptr;
  SceneObject* treasurecamera = nullptr;
  SceneObject* statuecamera = nullptr;

  // Panels.
  SceneObject* menupanel = nullptr;
  SceneObject* blueboxpanel = nullptr;
  SceneObject* greenboxpanel = nullptr;
  SceneObject* doorkeypanel1 = nullptr;

  // Message panels.
  SceneObject* emitholetext = nullptr;
  SceneObject* emithole1watertext = nullptr;
  SceneObject* emithole2watertext = nullptr;
  SceneObject* memobeforetext = nullptr;
  SceneObject* memoaftertext = nullptr;
  SceneObject* notreachdoortext = nullptr;
  SceneObject* exitdoortext = nullptr;
  SceneObject* notlooktext = nullptr;
  SceneObject* painttext = nullptr;
  SceneObject* notreachkeytext = nullptr;
  SceneObject* daemontext = nullptr;
  SceneObject* notdooropentext = nullptr;
  SceneObject* treasureboxtext = nullptr;
  SceneObject* chaostext = nullptr;
  SceneObject* statuetext = nullptr;
  SceneObject* tombstonetext = nullptr;
  SceneObject* chaosroomtext = nullptr;
  SceneObject* notreachgravitytext = nullptr;

  // Managers.
  ComponentRef<DoorManager> doormanager{"DoorManager"};
  ComponentRef<BlockManager> blockmanager{"BlockManager"};
  ComponentRef<PictureManager> picturemanager{"PictureManager"};
  ComponentRef<BlueBoxManager> blueboxmanager{"BlueBoxManager"};
  ComponentRef<BookManager> bookmanager{"BookManager"};
  ComponentRef<FallManager> fallmanager{"FallManager"};
  ComponentRef<CandleManager> candlemanager{"CandleManager"};
  ComponentRef<GreenBoxManager> greenboxmanager{"GreenBoxManager"};
  ComponentRef<MetalBoardManager> metalboardmanager{"MetalBoardManager"};
  ComponentRef<DaemonManager> daemonmanager{"DaemonManager"};
  ComponentRef<ChaosRoomManager> chaosroommanager{"ChaosRoomManager"};
  ComponentRef<ItemManager> itemmanager{"ItemManager"};
  ComponentRef<EndingManager> endingmanager{"EndingManager"};
  ComponentRef<HintManager> hintmanager{"HintManager"};
  MagicManager* magicmanager = nullptr;
  OpeningManager* openingmanager = nullptr;

  // The managers Load restores after the hub's own state, in the order it restores them:
  // BlockManager asks whether the waterfall flows, so FallManager comes first.
  static constexpr size_t kRestoreCount = 11;
  std::array<ComponentLink*, kRestoreCount> RestoreOrder() {
    return {&itemmanager,   &blueboxmanager,   &fallmanager,     &blockmanager,
            &bookmanager,   &candlemanager,    &chaosroommanager, &daemonmanager,
            &doormanager,   &greenboxmanager,  &metalboardmanager};
  }

  // Controls.
  SceneObject* leftbutton = nullptr;
  SceneObject* rightbutton = nullptr;
  SceneObject* backbutton = nullptr;
  SceneObject* itemlist = nullptr;
  SceneObject* menubutton = nullptr;
  SceneObject* magiclist = nullptr;
  SceneObject* hintbutton = nullptr;

  // Sound.
  AudioSource* aud = nullptr;
  AudioClip* unlock = nullptr;
  AudioClip* click = nullptr;
  AudioClip* airmagic = nullptr;
  AudioClip* freezemagic = nullptr;
  AudioClip* firemagic = nullptr;
  AudioClip* itemget = nullptr;

  // State.
  bool tutorialmode = false;
  int lookmapfirst = 0;
  bool cameraon = false;

  // Private state, readable for the components that share it and for tests.
  const std::vector<SceneObject*>& doorcameras() const { return m_doorcameras; }
  const std::vector<SceneObject*>& blockcameras() const { return m_blockcameras; }
  const std::vector<SceneObject*>& candlecameras() const { return m_candlecameras; }
  int doorkeyopen2() const { return m_doorkeyopen2; }
  int blueboxcapopen() const { return m_blueboxcapopen; }
  int bookup() const { return m_bookup; }
  int greenboxcapopen() const { return m_greenboxcapopen; }
  int chaosfinish() const { return m_chaosfinish; }
  int treasureboxcapopen() const { return m_treasureboxcapopen; }

  // The paint pose: the main view stands in the dark room facing east.
  bool InPaintPose() const;

 private:
  void Turn(float degrees);
  void TouchDoor();
  bool BlockHintDue() const;
  void InvokeFireOn();
  void TouchStatueTrigger();
  void TreasureBoxTrigger();
  // Opens `view` from the main view: main view and turn buttons off, back button and magic
  // list on.
  void OpenCloseUp(SceneObject* view);
  void ReturnToMainView();
  static void SetTouchArea(SceneObject* object, bool enabled);

  std::vector<SceneObject*> m_doorcameras;
  std::vector<SceneObject*> m_blockcameras;
  std::vector<SceneObject*> m_candlecameras;
  // The door last touched and the index of its view, for the door handlers.
  int m_doornum = 0;
  int m_doorcameranum = 0;
  int m_doorkeyopen2 = 0;
  int m_blueboxcapopen = 0;
  int m_bookup = 0;
  int m_greenboxcapopen = 0;
  int m_chaosfinish = 0;
  int m_treasureboxcapopen = 0;
};

}  // namespace ts
