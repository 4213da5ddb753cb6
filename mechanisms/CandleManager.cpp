/*
 * Tracks how far the lighting order has come in firestep and derives the room light from it.
 * FireOnOff and FireOff change firestep, and Update compares it with m_roomlighton, so the light
 * follows on an update and not within the tap. Turning the light on runs through two delayed
 * steps, RoomLightOn1 and RoomLightOn2, while DarkRoom acts at once. Start has to run before Load,
 * because Load uses the flames and dark materials that Start puts in place.
 */
#include "mechanisms/CandleManager.h"

#include <string>

#include "core/SavedKeys.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
constexpr Color kOut{0.4f, 0.4f, 0.4f, 1};
constexpr Color kBurning{0.8f, 0.8f, 0.8f, 1};
constexpr Color kBlack{0, 0, 0, 1};
// The order's step at which each candle is lit: putting it out goes back there.
constexpr int kStepOfCandle[CandleManager::kCandles] = {1, 3, 0, 2};

// Skips a null object or one without a MeshRenderer, so a candle that is absent from m_candles
// does no harm here.
void SetMaterial(SceneObject* o, Material* m) {
  if (o)
    if (auto* r = o->GetComponent<MeshRenderer>()) r->material = m;
}
}  // namespace

const StepDef CandleManager::kSteps[] = {
    Step("FireOff", &CandleManager::FireOff),
    Step("FireOffText", &CandleManager::FireOffText),
    Step("RoomLightOn1", &CandleManager::RoomLightOn1),
    Step("RoomLightOn2", &CandleManager::RoomLightOn2),
};
std::span<const StepDef> CandleManager::Steps() const { return kSteps; }

void CandleManager::Fields(FieldVisitor& v) {
  v.Field("candles", m_candles, kState);
  v.Field("candlefires", candlefires);
  v.Field("fireofftext", fireofftext, kRequired);
  v.Field("paint", paint, kRequired);
  v.Field("table", table, kRequired);
  v.Field("boxcap", boxcap, kRequired);
  v.Field("boxbody", boxbody, kRequired);
  v.Field("floor", floor, kRequired);
  v.Field("candlelight", candlelight, kRequired);
  v.Field("candle1dark", candle1dark, kRequired);
  v.Field("candle2dark", candle2dark, kRequired);
  v.Field("candle3dark", candle3dark, kRequired);
  v.Field("candle4dark", candle4dark, kRequired);
  v.Field("candledark", m_candledark, kState);
  v.Field("wallblack", wallblack, kRequired);
  v.Field("cellblack", cellblack, kRequired);
  v.Field("floormat", floormat, kRequired);
  v.Field("black", black, kRequired);
  v.Field("tablemat", tablemat, kRequired);
  v.Field("boxmat", boxmat, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("candlenum", m_candlenum, kState);
  v.Field("firestep", firestep);
  v.Field("firehinton", firehinton);
  v.Field("roomlighton", m_roomlighton, kState);
}

void CandleManager::SetCandleMaterial(int i, Material* m) { SetMaterial(m_candles[i], m); }

// Null entries count as out, so this is true before Start has filled candlefires.
bool CandleManager::AllOut() const {
  for (SceneObject* f : candlefires)
    if (f && f->activeSelf()) return false;
  return true;
}

// Object names count from 1 and indices from 0: index 2 is "Candle3" and "CandleFire3". All flames
// start out; Load relights the saved ones.
void CandleManager::Start() {
  candlefires.resize(kCandles);
  for (int i = 0; i < kCandles; ++i) {
    m_candles[i] = scene().Find("Candle" + std::to_string(i + 1));
    candlefires[i] = scene().Find("CandleFire" + std::to_string(i + 1));
    if (candlefires[i]) candlefires[i]->SetActive(false);
  }
  m_candledark = {candle1dark, candle2dark, candle3dark, candle4dark};
  for (int i = 0; i < kCandles; ++i) {
    SetCandleMaterial(i, m_candledark[i]);
    m_candledark[i]->color = kOut;
  }
  for (SceneObject* o : {table, boxcap, boxbody, floor}) SetMaterial(o, black);
  wallblack->color = kBlack;
  cellblack->color = kBlack;
}

// A tap on a burning candle does not put it out. It keeps the candle in m_candlenum and opens the
// panel; FireOff or FireOffText then closes it and brings the back button back.
void CandleManager::FireOnOff(int n, bool firemagichold) {
  if (candlefires[n]->activeSelf()) {
    m_candlenum = n;
    fireofftext->SetActive(true);
    gamemanager->backbutton->SetActive(false);
    return;
  }
  if (!firemagichold) return;
  // A candle lit out of turn still burns, but firestep stays. From the start, candle 2 matches row
  // {2, 0} and gives 1, then candle 0 with only flame 2 burning gives 2. Had candle 1 been lit
  // first, candle 2 would find a flame where its row wants none, and firestep would remain 0.
  for (const OrderRow& row : kOrder) {
    if (row.candle != n || row.from != firestep) continue;
    bool exact = true;
    for (int i = 0; i < kCandles; ++i) exact = exact && candlefires[i]->activeSelf() == row.burning[i];
    if (exact) firestep = row.from + 1;
  }
  // Has to follow the loop: the rows list the flames burning before the new one, so lighting it
  // earlier would make every row fail.
  candlefires[n]->SetActive(true);
  m_candledark[n]->color = kBurning;
  gamemanager->aud->PlayOneShot(gamemanager->firemagic);
  firehinton = 1;
  Store& store = *services().store;
  saved::Set(store, saved::kCandleFire, n, 1);
  saved::Set(store, saved::kFireStep, firestep);
  saved::Set(store, saved::kFireHintOn, 1);
}

void CandleManager::FireOff() {
  // With all four burning, putting out candle 1 sets firestep to 3. Flames 0, 2 and 3 are then
  // just what the last row asks for, so lighting it again brings 4.
  if (m_candlenum >= 0 && m_candlenum < kCandles) firestep = kStepOfCandle[m_candlenum];
  candlefires[m_candlenum]->SetActive(false);
  m_candledark[m_candlenum]->color = kOut;
  fireofftext->SetActive(false);
  gamemanager->backbutton->SetActive(true);
  Store& store = *services().store;
  saved::Set(store, saved::kCandleFire, m_candlenum, 0);
  saved::Set(store, saved::kFireStep, firestep);
}

// A control carries one binding, so the one that keeps the candle burning closes the panel
// here as well.
void CandleManager::FireOffText() {
  fireofftext->SetActive(false);
  gamemanager->backbutton->SetActive(true);
}

void CandleManager::Update() {
  // Setting m_roomlighton at once makes this branch run a single time, although the room itself is
  // lit only 1.8 seconds later (1.0 here, 0.8 in RoomLightOn1). The UI stays off until
  // RoomLightOn2.
  if (firestep == kSolved && m_roomlighton == 0) {
    m_roomlighton = 1;
    m_candledark[1]->color = {1, 1, 1, 1};
    gamemanager->UIOnOff(false);
    Invoke("RoomLightOn1", 1.0f);
  } else if (firestep != kSolved && m_roomlighton == 1) {
    m_roomlighton = 0;
    DarkRoom();
  }
}

// LitRoom puts all candles on the one candlelight material, so each must get its own dark material
// back before its colour can again show whether its flame burns.
void CandleManager::DarkRoom() {
  for (SceneObject* o : {table, boxcap, boxbody, floor}) SetMaterial(o, black);
  wallblack->color = kBlack;
  cellblack->color = kBlack;
  paint->SetActive(false);
  for (int i = 0; i < kCandles; ++i) {
    SetCandleMaterial(i, m_candledark[i]);
    m_candledark[i]->color = candlefires[i]->activeSelf() ? kBurning : kOut;
  }
}

// Touches only looks, no UI, camera or store, so that Load can use it as well as RoomLightOn2.
void CandleManager::LitRoom() {
  SetMaterial(table, tablemat);
  SetMaterial(boxcap, boxmat);
  SetMaterial(boxbody, boxmat);
  SetMaterial(floor, floormat);
  wallblack->color = {1, 1, 1, 1};
  cellblack->color = {0.5f, 0.5f, 0.5f, 1};
  for (int i = 0; i < kCandles; ++i) SetCandleMaterial(i, candlelight);
  paint->SetActive(true);
}

void CandleManager::RoomLightOn1() {
  gamemanager->Back();
  gamemanager->leftbutton->SetActive(false);
  gamemanager->rightbutton->SetActive(false);
  Invoke("RoomLightOn2", 0.8f);
}

void CandleManager::RoomLightOn2() {
  LitRoom();
  gamemanager->UIOnOff(true);
  gamemanager->Back();
  gamemanager->SubCameraOnOff(false);
  // Saved last: a game left during the delay has firestep 4 but no light, and after Load Update
  // starts the sequence again.
  saved::Set(*services().store, saved::kLightOn, 1);
}

void CandleManager::Load() {
  Store& store = *services().store;
  for (int i = 0; i < kCandles; ++i) {
    if (saved::Get(store, saved::kCandleFire, i) != 1) continue;
    candlefires[i]->SetActive(true);
    SetCandleMaterial(i, m_candledark[i]);
    m_candledark[i]->color = kBurning;
  }
  firestep = saved::Get(store, saved::kFireStep);
  m_roomlighton = saved::Get(store, saved::kLightOn);
  // DarkRoom leaves kLightOn as it was, so a saved 1 alone does not prove the room is lit. With a
  // lower firestep the room is left dark here, and Update then sets m_roomlighton back to 0.
  if (m_roomlighton == 1 && firestep == kSolved) LitRoom();
}

}  // namespace ts
