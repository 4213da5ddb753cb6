/*
 * Presses the back key on a small scene of overlapping panels and checks which object the engine
 * reports as clicked. BuildPanels is handed to an Engine as its scene builder, and each case then
 * switches three of the objects on or off. PressBackKey sends its press as touch events, which the
 * test pushes into the same Input the engine reads, so a click shows only once a frame has run.
 * The second test checks the naming rule for close steps on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/BackKey.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"

namespace ts {
namespace {

// Steps named as the game's panels name them; only the names matter to the back key.
class Panels : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Panels";
  const char* TypeName() const override { return kTypeName; }
  static const StepDef kSteps[];
  // Defined below the table: kSteps has no known size here, and a span over it needs one.
  std::span<const StepDef> Steps() const override;
  void Nothing() {}
};

const StepDef Panels::kSteps[] = {
    Step("Back", &Panels::Nothing),        Step("TextPanelOff", &Panels::Nothing),
    Step("MenuPanelOn", &Panels::Nothing), Step("UIOnOff", &Panels::Nothing),
    Step("TurnPage", &Panels::Nothing),    Step("FireOff", &Panels::Nothing),
};
std::span<const StepDef> Panels::Steps() const { return kSteps; }

// A close-up with a page that any stray touch would turn; a lock panel listed before the
// view's back button, so that scene order alone would put it under it; a message panel
// whose dim covers the whole screen; and buttons that open, toggle or act, never close.
std::unique_ptr<Scene> BuildPanels(const std::string& name, Services& services) {
  auto scene = std::make_unique<Scene>(name, services);
  auto* panels = scene->Add<Panels>(scene->CreateObject("Managers"));
  scene->Add<Camera>(scene->CreateObject("View"));
  SceneObject* page = scene->CreateObject("Page");
  page->localPosition = {0, 0, 3};
  page->localScale = {4, 4, 1};
  scene->Add<TouchArea>(page)->onTouch = BindStep(*panels, "TurnPage");

  // With a null step the element is an image without a button: it can cover what lies below, but
  // has no click of its own.
  auto element = [&](const char* n, SceneObject* parent, Rect r, const char* step) {
    SceneObject* o = scene->CreateObject(n, parent);
    auto* ui = scene->Add<UIElement>(o);
    ui->rect = r;
    ui->image = true;
    if (step) {
      ui->button = true;
      ui->onClick = BindStep(*panels, step);
    }
    return o;
  };
  SceneObject* lock = scene->CreateObject("LockPanel");
  element("LockClose", lock, {800, 1700, 200, 200}, "Back");
  element("BackButton", nullptr, {0, 1700, 200, 200}, "Back");
  element("Toggle", nullptr, {880, 0, 200, 200}, "UIOnOff");
  element("PutOutFire", nullptr, {440, 0, 200, 200}, "FireOff");
  element("MenuButton", nullptr, {0, 0, 200, 200}, "MenuPanelOn");
  SceneObject* message = scene->CreateObject("Message");
  element("MessageDim", message, {0, 0, 1080, 1920}, nullptr);
  // Made after the dim so that it lies on top of it; the other way round the dim would cover it.
  element("MessageClose", message, {440, 1200, 200, 100}, "TextPanelOff");
  return scene;
}

TEST(BackKey, PressesTheTopmostOpenCloseControlElseTheBackButton) {
  struct Case {
    const char* name;
    std::vector<const char*> shown;  // of LockPanel, Message, BackButton
    const char* pressed;             // the clicked object, "" for none
  };
  const Case cases[] = {
      {"a message over a close-up", {"Message", "BackButton"}, "Message/MessageClose"},
      {"a message over a lock panel",
       {"Message", "LockPanel", "BackButton"},
       "Message/MessageClose"},
      {"a lock panel in a close-up", {"LockPanel", "BackButton"}, "LockPanel/LockClose"},
      {"only the back button", {"BackButton"}, "BackButton"},
      {"nothing to close", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    Input input;
    Services services;
    services.store = &store;
    services.input = &input;
    Engine engine(services, BuildPanels, "Panels");
    Scene& scene = engine.scene();
    // The builder leaves all three active, so each case starts by hiding them and then shows only
    // its own.
    for (const char* n : {"LockPanel", "Message", "BackButton"}) scene.Find(n)->SetActive(false);
    for (const char* n : c.shown) scene.Find(n)->SetActive(true);
    std::vector<std::string> clicked;
    engine.onClick = [&](const PickResult& hit) { clicked.push_back(hit.object()->Path()); };

    bool pressed = PressBackKey(scene, [&](const TouchEvent& e) { input.PushTouch(e); });
    engine.Frame(1.0f / 60);
    EXPECT_EQ(pressed, *c.pressed != 0);
    // The whole list is compared, so a second click or one on Toggle or PutOutFire fails the case
    // too.
    EXPECT_EQ(clicked,
              *c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
  }
}

// "Back" and "CloseRemember" count only as whole names, so "Backup" and "CloseRemember2" are
// refused. "PanelOff" must end the name: "HintPanelOff" closes, "PanelOff2" and "FireOff" do not.
TEST(BackKey, CloseStepsAreBackAndPanelsSwitchedOffNotOtherActions) {
  for (const char* step : {"Back", "TextPanelOff", "MenuPanelOff", "HintPanelOff", "CloseRemember"})
    EXPECT_TRUE(IsCloseStep(step)) << step;
  for (const char* step :
       {"FireOff", "SubCameraOff", "UIOnOff", "MenuPanelOn", "Backup", "PanelOff2", "PushRememberButton",
        "CloseRemember2", ""})
    EXPECT_FALSE(IsCloseStep(step)) << step;
}

}  // namespace
}  // namespace ts
