#pragma once

#include "platform/Component.h"

namespace ts {

class SceneObject;
class UIElement;

// The ending: a background fading in, five texts paged by taps, six words and a
// congratulation one after another, and a button back to the title.
class EndingManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "EndingManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Update() override;
  void EndingPanelOn();
  void PushStartButton();

  SceneObject* text1 = nullptr;
  SceneObject* text2 = nullptr;
  SceneObject* text3 = nullptr;
  SceneObject* text4 = nullptr;
  SceneObject* text5 = nullptr;
  SceneObject* startbutton = nullptr;
  UIElement* endingbackground = nullptr;
  SceneObject* word1 = nullptr;
  SceneObject* word2 = nullptr;
  SceneObject* word3 = nullptr;
  SceneObject* word4 = nullptr;
  SceneObject* word5 = nullptr;
  SceneObject* word6 = nullptr;
  SceneObject* conguratulation = nullptr;

 private:
  void WordOn();
  void StartButtonOn();

  float m_transparent = 0.25f;
  int m_step = 0;
};

}  // namespace ts
