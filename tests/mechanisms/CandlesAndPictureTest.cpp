#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "inventory/MagicManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/PictureManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

class CandlesTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Lights candle i from its close-up with fire held, as a player does.
  void Light(int i) {
    gm().Back();
    gm().TouchCandle(i);
    magic().MagicHoldCheck(MagicManager::kFire);
    gm().TouchCandle(i);
  }
  void PutOut(int i) {
    gm().Back();
    gm().TouchCandle(i);
    gm().TouchCandle(i);
    candles().FireOff();
  }
  const Material* MaterialOf(const char* o) {
    return Obj(o)->GetComponent<MeshRenderer>()->material;
  }
  bool Lit() { return Shown("paint") && MaterialOf("floor")->name == "floormat"; }
};

TEST_F(CandlesTest, TheOrderLightsTheRoomInTwoDelayedSteps) {
  for (int i : {2, 0, 3}) Light(i);
  EXPECT_EQ(candles().firestep, 3);
  Light(1);
  EXPECT_EQ(candles().firestep, 4);
  EXPECT_EQ(saved::Get(store, saved::kFireStep), 4);
  Frames(1);
  EXPECT_TRUE(Shown("guard"));
  EXPECT_FLOAT_EQ(scene().FindMaterial("candle2dark")->color.r, 1);
  Seconds(1);
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_FALSE(Shown("leftbutton"));
  EXPECT_FALSE(Lit());
  Seconds(0.8f);
  EXPECT_TRUE(Lit());
  EXPECT_FALSE(Shown("guard"));
  EXPECT_TRUE(Shown("leftbutton"));
  EXPECT_FALSE(Shown("backbutton"));
  EXPECT_EQ(saved::Get(store, saved::kLightOn), 1);
  EXPECT_EQ(MaterialOf("Candle1")->name, "candlelight");

  // Out with the room lit: dark at the next frame; Candle2 again lights it once more.
  PutOut(1);
  EXPECT_EQ(candles().firestep, 3);
  Frames(1);
  EXPECT_FALSE(Lit());
  EXPECT_EQ(MaterialOf("boxcap")->name, "black");
  EXPECT_FLOAT_EQ(scene().FindMaterial("candle1dark")->color.r, 0.8f) << "still burning";
  EXPECT_FLOAT_EQ(scene().FindMaterial("candle2dark")->color.r, 0.4f);
  Light(1);
  Seconds(2);
  EXPECT_TRUE(Lit());
}

TEST_F(CandlesTest, OutOfOrderLightsButDoesNotAdvance) {
  struct Case {
    std::vector<int> lit;  // candles lit in this order
    int firestep;
  };
  const Case cases[] = {
      {{0}, 0},           // Candle1 first
      {{0, 2}, 0},        // Candle3 next does not advance either: Candle1 burns
      {{2, 3}, 1},        // Candle4 before Candle1
      {{2, 0, 1}, 2},     // Candle2 before Candle4
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    engine->LoadScene("GameScene");
    EnterGame();
    Frames(1);
    for (int i : c.lit) Light(i);
    EXPECT_EQ(candles().firestep, c.firestep);
    for (int i : c.lit) EXPECT_EQ(saved::Get(store, saved::kCandleFire, i), 1) << i;
  }
  // Putting out sets the step of that candle's place in the order, whatever else burns.
  PutOut(2);
  EXPECT_EQ(candles().firestep, 0);
  PutOut(1);
  EXPECT_EQ(candles().firestep, 3);
  EXPECT_EQ(saved::Get(store, saved::kCandleFire, 1), 0);
}

TEST_F(CandlesTest, ABurningCandleAsksAndNoMagicDoesNothing) {
  gm().TouchCandle(2);
  gm().TouchCandle(2);
  EXPECT_FALSE(Shown("CandleFire3")) << "no fire held";
  Light(2);
  magic().HoldReset();
  gm().TouchCandle(2);
  EXPECT_TRUE(Shown("fireofftext"));
  EXPECT_FALSE(Shown("backbutton"));
  candles().FireOffText();
  EXPECT_FALSE(Shown("fireofftext"));
  EXPECT_TRUE(Shown("backbutton"));
  EXPECT_TRUE(Shown("CandleFire3"));
}

TEST_F(CandlesTest, ContinueRestoresFlamesAndLight) {
  struct Case {
    int firestep, lighton;
    bool litAtOnce, sequence;
  };
  const Case cases[] = {{4, 1, true, false}, {4, 0, false, true}, {3, 1, false, false}};
  for (const Case& c : cases) {
    store.DeleteAll();
    for (int i : {0, 2, 3}) saved::Set(store, saved::kCandleFire, i, 1);
    saved::Set(store, saved::kFireStep, c.firestep);
    saved::Set(store, saved::kLightOn, c.lighton);
    engine->LoadScene("GameScene");
    Frames(1);
    gm().Load();
    EXPECT_EQ(Lit(), c.litAtOnce);
    EXPECT_TRUE(Shown("CandleFire1"));
    EXPECT_FALSE(Shown("CandleFire2"));
    Frames(1);
    EXPECT_EQ(Shown("guard"), c.sequence) << "the light sequence runs again";
    Seconds(2);
    EXPECT_EQ(Lit(), c.firestep == 4);
  }
}

class PictureTest : public HubTest {
 protected:
  void SetUp() override {
    EnterGame();
    Frames(1);
  }
  // Which fires show: "G1" .. "G3", "F1" .. "F4", joined.
  std::string Showing() {
    std::string out;
    for (int i = 1; i <= 3; ++i) out += Shown("GreenFire" + std::to_string(i)) ? "G" + std::to_string(i) : "";
    for (int i = 1; i <= 4; ++i) out += Shown("Fire" + std::to_string(i)) ? "F" + std::to_string(i) : "";
    return out;
  }
  // What shows at each half second from now, for `seconds`.
  std::vector<std::string> Watch(float seconds) {
    std::vector<std::string> seen;
    for (int k = 0; k < int(seconds * 2); ++k) {
      Seconds(0.5f);
      seen.push_back(Showing());
    }
    return seen;
  }
};

TEST_F(PictureTest, TheGreenFiresBlinkTheBoxCodeOneSecondEach) {
  EXPECT_EQ(Showing(), "G1G2G3") << "all three from the main view";
  gm().TouchPicture();
  Frames(0);
  // Every half second: the first fire alone at 1 s, six fires of 1 s, a pause of 1.3 s.
  const std::vector<std::string> want = {"G1G2G3", "G1", "G1", "G3", "G3", "G1", "G1", "G2",
                                         "G2",     "G3", "G3", "G2", "G2", "",   "",   "",
                                         "G1"};
  EXPECT_EQ(Watch(8.5f), want);
}

TEST_F(PictureTest, ReopeningTheViewRunsOneChainNotTwo) {
  gm().TouchPicture();
  Seconds(0.3f);
  gm().Back();
  Seconds(0.2f);
  gm().TouchPicture();
  // One fire a second from 1 s after the reopening, not twice as fast.
  const std::vector<std::string> seen = Watch(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"G1G2G3", "G1", "G1", "G3", "G3", "G1"}));
}

TEST_F(PictureTest, ALitCandleAndTheCrystalTakenSwitchToTheCandleOrder) {
  candles().firehinton = 1;
  Frames(1);
  EXPECT_EQ(Showing(), "G1G2G3") << "frozen while the crystal is in its box";
  gm().TouchPicture();
  Seconds(2);
  EXPECT_EQ(Showing(), "G1G2G3") << "and nothing blinks";
  gm().Back();
  Obj("warpclystal")->SetActive(false);
  Frames(1);
  EXPECT_EQ(Showing(), "F1F2F3F4");
  gm().TouchPicture();
  const std::vector<std::string> seen = Watch(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"F1F2F3F4", "F3", "F3", "F1", "F1", "F2", "F2", "F4",
                                            "F4", ""}));
}

}  // namespace
}  // namespace ts::testing
