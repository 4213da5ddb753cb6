#include <gtest/gtest.h>

#include <string>

#include "app/core/GameSession.h"
#include "platform/Adverts.h"
#include "platform/Audio.h"
#include "platform/EngineComponents.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace ts {
namespace {

// A store that raises whatever notice the test asks for.
class NoticeStore : public MemoryStore {
 public:
  using Store::Notify;
};

class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    options.scenePath = std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json";
    options.lang = "en";
  }
  void Seconds(GameSession& game, float s) {
    for (int f = 0; f < static_cast<int>(s * 60); ++f) game.engine().Frame(1.0f / 60);
  }
  bool Shown(GameSession& game) { return game.scene().Find("SaveNotice")->activeSelf(); }
  std::string Text(GameSession& game) {
    return game.scene().Find("SaveNoticeLine")->GetComponent<UIElement>()->text;
  }

  AppOptions options;
  NoticeStore store;
  SilentAudio audio;
  FakeAdverts adverts;
  Input input;
};

// Each notice is shown for its time, one after another in the order raised, then the
// strip goes; a store with nothing to tell shows nothing.
TEST_F(SaveNoticeTest, NoticesAreShownOneAtATimeInTheOrderRaised) {
  GameSession game(options, store, audio, adverts, input);
  Seconds(game, 1);
  EXPECT_FALSE(Shown(game));

  store.Notify(StoreNotice::InUse);
  store.Notify(StoreNotice::SetAside);
  Seconds(game, 0.1f);
  ASSERT_TRUE(Shown(game));
  EXPECT_NE(Text(game).find("open elsewhere"), std::string::npos) << Text(game);
  Seconds(game, 6);
  ASSERT_TRUE(Shown(game));
  EXPECT_NE(Text(game).find("set aside"), std::string::npos) << Text(game);
  Seconds(game, 6.1f);
  EXPECT_FALSE(Shown(game));

  store.Notify(StoreNotice::Recovered);
  Seconds(game, 0.1f);
  EXPECT_NE(Text(game).find("works again"), std::string::npos) << Text(game);
}

// The notice never stands between the player and what lies under it.
TEST_F(SaveNoticeTest, TheNoticeNeverBlocksATouch) {
  GameSession game(options, store, audio, adverts, input);
  store.Notify(StoreNotice::NotKept);
  Seconds(game, 1.2f);
  ASSERT_TRUE(Shown(game));
  const UIElement* sheet = game.scene().Find("SaveNoticeSheet")->GetComponent<UIElement>();
  EXPECT_FALSE(sheet->BlocksTouches());
}

}  // namespace
}  // namespace ts
