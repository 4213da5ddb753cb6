#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace ts {

class GameManager;
class SceneObject;
class UIElement;

// The tutorial's pages over the live main view: the controls a page explains at full
// brightness, the other explained controls dimmed. Sits on the tutorial panel; leaving it at
// either end reloads the scene.
class TutorialManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "TutorialManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Update() override;
  void BaseColor();
  void PushNextButton();
  void PushBackButton();

  std::vector<SceneObject*> abouts = std::vector<SceneObject*>(4, nullptr);
  UIElement* item1back = nullptr;
  UIElement* gravityback = nullptr;
  UIElement* freezeback = nullptr;
  UIElement* fireback = nullptr;
  UIElement* nextbuttontext = nullptr;
  GameManager* gamemanager = nullptr;
  // The next button's two labels; the scene names them in the player's language.
  std::string nextlabel = "次へ";
  std::string endlabel = "終了";

 private:
  void BackToStartScene();
  int ActivePage() const;
  std::vector<UIElement*> Controls(int page) const;

  float m_color = 0.2f;
};

}  // namespace ts
