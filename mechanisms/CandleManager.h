#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// The four candles of the dark room, lit with fire in one order, and the room light that
// the order brings: the dark materials swapped for their lit versions and the painting
// shown. Putting a candle out moves the order back and darkens a lit room.
class CandleManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "CandleManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kCandles = 4;
  // One row of the order: lighting `candle` while `firestep` is `from` and exactly the
  // flames of `burning` are lit advances the order to `from + 1`.
  struct OrderRow {
    int candle;
    int from;
    bool burning[kCandles];
  };
  static constexpr OrderRow kOrder[kCandles] = {
      {2, 0, {false, false, false, false}},
      {0, 1, {false, false, true, false}},
      {3, 2, {true, false, true, false}},
      {1, 3, {true, false, true, true}},
  };
  static constexpr int kSolved = 4;

  void Start() override;
  void Update() override;
  void Load() override;

  void FireOnOff(int candlefirenum, bool firemagichold);
  void FireOff();
  void FireOffText();

  std::vector<SceneObject*> candlefires = std::vector<SceneObject*>(kCandles, nullptr);
  SceneObject* fireofftext = nullptr;
  SceneObject* paint = nullptr;
  SceneObject* table = nullptr;
  SceneObject* boxcap = nullptr;
  SceneObject* boxbody = nullptr;
  SceneObject* floor = nullptr;
  Material* candlelight = nullptr;
  Material* candle1dark = nullptr;
  Material* candle2dark = nullptr;
  Material* candle3dark = nullptr;
  Material* candle4dark = nullptr;
  Material* wallblack = nullptr;
  Material* cellblack = nullptr;
  Material* floormat = nullptr;
  Material* black = nullptr;
  Material* tablemat = nullptr;
  Material* boxmat = nullptr;
  GameManager* gamemanager = nullptr;
  int firestep = 0;
  int firehinton = 0;

  const std::vector<SceneObject*>& candles() const { return m_candles; }
  int roomlighton() const { return m_roomlighton; }
  // Every flame out.
  bool AllOut() const;

 private:
  void RoomLightOn1();
  void RoomLightOn2();
  void LitRoom();
  void DarkRoom();
  void SetCandleMaterial(int i, Material* m);

  std::vector<SceneObject*> m_candles = std::vector<SceneObject*>(kCandles, nullptr);
  std::vector<Material*> m_candledark = std::vector<Material*>(kCandles, nullptr);
  int m_candlenum = 0;
  int m_roomlighton = 0;
};

}  // namespace ts
