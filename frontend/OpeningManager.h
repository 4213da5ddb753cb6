#pragma once

#include "platform/Component.h"

namespace ts {

class AdvertManager;
class GameManager;
class SceneObject;
class TutorialManager;
class UIElement;

// The title panel: its buttons one second after scene start, the new game (erase, then
// four pages of opening text and a blinking go line), the continued game and the way
// into the tutorial. Sits on the title panel, so its per-frame step stops once the panel
// is hidden.
class OpeningManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "OpeningManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;
  void Start() override;
  void Update() override;

  void PushStartButton();
  void PushContinueButton();
  void PushTutorialButton();
  // Erases the whole store and nothing else.
  void AllDelete();

  SceneObject* title = nullptr;
  SceneObject* text1 = nullptr;
  SceneObject* text2 = nullptr;
  SceneObject* text3 = nullptr;
  SceneObject* text4 = nullptr;
  SceneObject* gotext = nullptr;
  SceneObject* openingpanel = nullptr;
  SceneObject* tutorialpanel = nullptr;
  SceneObject* startbutton = nullptr;
  SceneObject* continuebutton = nullptr;
  SceneObject* tutorialbutton = nullptr;
  UIElement* go = nullptr;
  GameManager* gamemanager = nullptr;
  ComponentRef<TutorialManager> tutorialmanager{"TutorialManager"};
  ComponentRef<AdvertManager> ads{"AdvertManager"};
  bool continuemode = false;

  float time() const { return m_time; }

  // Enters play: steps 2 to 4 of StartGame, at most once per scene. The advert's closed
  // handler enters through it as well.
  void EnterGame();

 private:
  // Delayed steps.
  void ButtonOn();
  void TextScene();
  void GoTextOn();
  void StartGame();
  void TutorialPanelOn();

  Color GetAlphaColor(Color color);
  void PlayClick();

  float m_speed = 0.75f;
  float m_time = 0;
  // Only the first title press of a scene counts: a second (the continue button within the
  // start button's half second, or the tutorial button twice) would act on a game that the
  // first has already begun.
  bool m_titlepressed = false;
  bool m_entered = false;
};

}  // namespace ts
