/*
 * Chooses which hints and answers to show by testing one table of situations against the live game
 * state. HintOn, AnswerOn and Fields all walk that table, so a new situation needs a row and the
 * three members it points to. The conditions read active flags and the other managers' state, and
 * change nothing. An answer takes two passes through AnswerOn: the first sets the row's flag and
 * hands over to AdvertManager, whose close handler calls AnswerOn again, and the second shows the
 * answer.
 */
#include "hints/HintManager.h"

#include "frontend/OpeningManager.h"
#include "hints/AdvertManager.h"
#include "inventory/BookManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/GreenBoxManager.h"
#include "platform/Scene.h"

namespace ts {

namespace {

// A null object counts as off, so a condition may test an object that the scene does not set.
bool On(const SceneObject* o) { return o && o->activeSelf(); }

// Puzzle state read by the conditions. A component missing from the scene reads as its
// neutral state: locks closed, nothing read, blocks as the scene starts them.
bool BlueOpen(const GameManager& g) {
  return g.blueboxmanager && g.blueboxmanager->blueboxkeyopen == 1;
}
bool GreenOpen(const GameManager& g) {
  return g.greenboxmanager && g.greenboxmanager->greenboxkeyopen == 1;
}
int BlockUp(const GameManager& g, int i) {
  // Without a block manager, block 1 reads as up and the others as down. Block1Open is then false,
  // as it needs block 0 at 1, while "emit hole 2" holds whenever block2camera is on.
  return g.blockmanager ? g.blockmanager->blockup[i] : (i == 1 ? 1 : 0);
}
bool Flow1(const GameManager& g) { return g.blockmanager && On(g.blockmanager->flowwater1); }
int Handle(const GameManager& g) { return g.blockmanager ? g.blockmanager->handleright : 1; }
bool PaintShown(const GameManager& g) {
  return g.candlemanager && On(g.candlemanager->paint);
}
bool ChaosPower(const GameManager& g) {
  return g.chaosroommanager && On(g.chaosroommanager->chaospower);
}
bool StatueShown(const GameManager& g) {
  return g.chaosroommanager && On(g.chaosroommanager->statue);
}
int ChaosBookRead(const GameManager& g) { return g.bookmanager ? g.bookmanager->chaosbookread : 0; }
int ItemBookRead(const GameManager& g) { return g.bookmanager ? g.bookmanager->itembookread : 0; }
bool CandleView(const GameManager& g) {
  // One active candle camera is enough; which one it is makes no difference to the candle rows.
  for (const SceneObject* v : g.candlecameras())
    if (On(v)) return true;
  return false;
}
bool Block1Open(const GameManager& g) {
  // The view alone is not enough: block 0 must also be up and flowwater1 off. Both the "water" and
  // the "emit hole 1" rows build on this.
  return On(g.block1camera) && BlockUp(g, 0) == 1 && !Flow1(g);
}
bool Water(const GameManager& g) {
  // "emit hole 1" is Block1Open without this, so the two rows never hold together. With block 0
  // up, no flow and block 1 down, handleright 1 selects "water" and another value selects "emit
  // hole 1".
  return Block1Open(g) && BlockUp(g, 1) == 0 && Handle(g) == 1;
}

}  // namespace

// Each row follows the member order of Situation. The hint and answer pointers share one type, as
// do the three names, so a swapped pair would still compile and show or register the wrong object.
// Rows that share a camera split its states between them: for picturecamera, a locked blue box
// gives the first row, an open one without the paint gives the second, and with the paint shown
// neither holds.
const HintManager::Situation HintManager::kSituations[] = {
    {"blue box", [](const GameManager& g) { return On(g.blueboxcamera) && !BlueOpen(g); },
     &HintManager::bluboxhint, &HintManager::bluboxans, &HintManager::m_bluboxfirst, "bluboxhint", "bluboxans", "bluboxfirst"},
    {"water", &Water, &HintManager::waterhint, &HintManager::waterans, &HintManager::m_waterfirst, "waterhint", "waterans", "waterfirst"},
    {"emit hole 1", [](const GameManager& g) { return Block1Open(g) && !Water(g); },
     &HintManager::emitholehint1, &HintManager::emitholeans1, &HintManager::m_emitholefirst1, "emitholehint1", "emitholeans1", "emitholefirst1"},
    {"emit hole 2", [](const GameManager& g) { return On(g.block2camera) && BlockUp(g, 1) == 1; },
     &HintManager::emitholehint2, &HintManager::emitholeans2, &HintManager::m_emitholefirst2, "emitholehint2", "emitholeans2", "emitholefirst2"},
    {"map", [](const GameManager& g) { return On(g.mapcamera); }, &HintManager::maphint, &HintManager::mapans, &HintManager::m_mapfirst, "maphint", "mapans", "mapfirst"},
    {"door key", [](const GameManager& g) { return On(g.doorkeycamera); },
     &HintManager::doorkeyhint, &HintManager::doorkeyans, &HintManager::m_doorkeyfirst, "doorkeyhint", "doorkeyans", "doorkeyfirst"},
    {"paint", [](const GameManager& g) { return g.InPaintPose(); }, &HintManager::painthint, &HintManager::paintans, &HintManager::m_paintfirst, "painthint", "paintans", "paintfirst"},
    {"green box", [](const GameManager& g) { return On(g.greenboxcamera) && !GreenOpen(g); },
     &HintManager::greenboxhint, &HintManager::greenboxans, &HintManager::m_greenboxfirst, "greenboxhint", "greenboxans", "greenboxfirst"},
    {"candles, crystal in its box",
     [](const GameManager& g) { return CandleView(g) && On(g.warpclystal); },
     &HintManager::candlehint1, &HintManager::candleans1, &HintManager::m_candlefirst1, "candlehint1", "candleans1", "candlefirst1"},
    {"candles, crystal taken",
     [](const GameManager& g) { return CandleView(g) && !On(g.warpclystal); },
     &HintManager::candlehint2, &HintManager::candleans2, &HintManager::m_candlefirst2, "candlehint2", "candleans2", "candlefirst2"},
    {"picture, box locked", [](const GameManager& g) { return On(g.picturecamera) && !BlueOpen(g); },
     &HintManager::picturehint1, &HintManager::pictureans1, &HintManager::m_picturefirst1, "picturehint1", "pictureans1", "picturefirst1"},
    {"picture, room dark",
     [](const GameManager& g) { return On(g.picturecamera) && BlueOpen(g) && !PaintShown(g); },
     &HintManager::picturehint2, &HintManager::pictureans2, &HintManager::m_picturefirst2, "picturehint2", "pictureans2", "picturefirst2"},
    {"waterfall",
     [](const GameManager& g) { return On(g.fallcamera) && g.lookmapfirst == 1 && !On(g.hammer); },
     &HintManager::fallhint, &HintManager::fallans, &HintManager::m_fallfirst, "fallhint", "fallans", "fallfirst"},
    {"tank hole", [](const GameManager& g) { return On(g.tankholecamera); },
     &HintManager::tankholehint, &HintManager::tankholeans, &HintManager::m_tankholefirst, "tankholehint", "tankholeans", "tankholefirst"},
    {"daemon", [](const GameManager& g) { return On(g.daemoncamera) && !On(g.signhint); },
     &HintManager::daemonhint, &HintManager::daemonans, &HintManager::m_daemonfirst, "daemonhint", "daemonans", "daemonfirst"},
    {"statue, chaos over", [](const GameManager& g) { return On(g.statuecamera) && !ChaosPower(g); },
     &HintManager::statuehint, &HintManager::statueans, &HintManager::m_statuefirst, "statuehint", "statueans", "statuefirst"},
    {"statue, chaos book unread",
     [](const GameManager& g) {
       // The four statue rows exclude each other. Chaos power off gives "chaos over"; with it on,
       // the chaos book flag at 0 gives this row whatever the item book says, and at 1 the item
       // book flag decides between the other two.
       return On(g.statuecamera) && ChaosPower(g) && ChaosBookRead(g) == 0;
     },
     &HintManager::chaosroomhint1, &HintManager::chaosroomans1, &HintManager::m_chaosroomfirst1, "chaosroomhint1", "chaosroomans1", "chaosroomfirst1"},
    {"statue, both books read",
     [](const GameManager& g) {
       return On(g.statuecamera) && ChaosPower(g) && ChaosBookRead(g) == 1 && ItemBookRead(g) == 1;
     },
     &HintManager::chaosroomhint2, &HintManager::chaosroomans2, &HintManager::m_chaosroomfirst2, "chaosroomhint2", "chaosroomans2", "chaosroomfirst2"},
    {"statue, item book unread",
     [](const GameManager& g) {
       return On(g.statuecamera) && ChaosPower(g) && ChaosBookRead(g) == 1 && ItemBookRead(g) == 0;
     },
     &HintManager::chaosroomhint3, &HintManager::chaosroomans3, &HintManager::m_chaosroomfirst3, "chaosroomhint3", "chaosroomans3", "chaosroomfirst3"},
    {"treasure box", [](const GameManager& g) { return On(g.treasurecamera) && StatueShown(g); },
     &HintManager::treasureboxhint, &HintManager::treasureboxans, &HintManager::m_treasureboxfirst, "treasureboxhint", "treasureboxans", "treasureboxfirst"},
};
std::span<const HintManager::Situation> HintManager::Situations() { return kSituations; }

const StepDef HintManager::kSteps[] = {
    Step("HintPanelOn", &HintManager::HintPanelOn),
    Step("HintPanelOff", &HintManager::HintPanelOff),
    Step("HintOn", &HintManager::HintOn),
    Step("AnswerOn", &HintManager::AnswerOn),
};
std::span<const StepDef> HintManager::Steps() const { return kSteps; }

void HintManager::Fields(FieldVisitor& v) {
  v.Field("hintpanel", hintpanel, kRequired);
  // HintOn and AnswerOn use these objects without a null check, so every row's hint and answer is
  // required.
  for (const Situation& s : kSituations) {
    v.Field(s.hintName, this->*s.hint, kRequired);
    v.Field(s.answerName, this->*s.answer, kRequired);
  }
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("answeron", answeron);
  for (const Situation& s : kSituations) v.Field(s.firstName, this->*s.first, kState);
}

void HintManager::HintPanelOn() { hintpanel->SetActive(true); }

void HintManager::HintPanelOff() { hintpanel->SetActive(false); }

// Every row that holds turns on its own hint, so more than one can appear. The read flags are not
// touched: a hint costs no advert.
void HintManager::HintOn() {
  hintpanel->SetActive(false);
  for (const Situation& s : kSituations)
    if (s.holds(*gamemanager)) (this->*s.hint)->SetActive(true);
}

void HintManager::AnswerOn() {
  // Set before any advert can close: HandleOnAdClosed reads it to tell an answer request from
  // entering the game.
  answeron = true;
  for (const Situation& s : kSituations) {
    // Tested afresh on the call that follows the advert, so the answer shown fits the game state
    // at that moment.
    if (!s.holds(*gamemanager)) continue;
    if (this->*s.first) {
      hintpanel->SetActive(false);
      (this->*s.answer)->SetActive(true);
    } else {
      // Must be set before GameStart. With no advert loaded, GameStart runs HandleOnAdClosed at
      // once, and that calls AnswerOn again inside this call; the flag sends the inner call to the
      // answer, where a flag still false would ask for an advert again without end.
      this->*s.first = true;
      if (AdvertManager* ads = gamemanager->openingmanager->ads.get()) ads->GameStart();
    }
  }
}

}  // namespace ts
