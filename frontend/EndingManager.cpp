/*
 * Plays the ending as a chain of delayed steps and taps. EndingPanelOn raises the background's
 * alpha in stages and then shows text1; from there each tap in Update shows the next text, and the
 * tap after text5 hides them all and starts WordOn, which leads to StartButtonOn. Progress through
 * texts and words is kept only in which objects are active.
 */
#include "frontend/EndingManager.h"

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef EndingManager::kSteps[] = {
    Step("EndingPanelOn", &EndingManager::EndingPanelOn),
    Step("WordOn", &EndingManager::WordOn),
    Step("StartButtonOn", &EndingManager::StartButtonOn),
    Step("PushStartButton", &EndingManager::PushStartButton),
};
std::span<const StepDef> EndingManager::Steps() const { return kSteps; }

void EndingManager::Fields(FieldVisitor& v) {
  v.Field("text1", text1, kRequired);
  v.Field("text2", text2, kRequired);
  v.Field("text3", text3, kRequired);
  v.Field("text4", text4, kRequired);
  v.Field("text5", text5, kRequired);
  v.Field("startbutton", startbutton, kRequired);
  v.Field("endingbackground", endingbackground, kRequired);
  v.Field("word1", word1, kRequired);
  v.Field("word2", word2, kRequired);
  v.Field("word3", word3, kRequired);
  v.Field("word4", word4, kRequired);
  v.Field("word5", word5, kRequired);
  v.Field("word6", word6, kRequired);
  v.Field("conguratulation", conguratulation, kRequired);
  v.Field("transparent", m_transparent, kState);
  v.Field("step", m_step, kState);
}

void EndingManager::EndingPanelOn() {
  // Ends the chain: this call schedules no further one.
  if (m_step == 4) {
    text1->SetActive(true);
    return;
  }
  endingbackground->gameObject()->SetActive(true);
  Color c{1, 1, 1, m_transparent};
  endingbackground->color = c;
  m_transparent += 0.25f;
  ++m_step;
  Invoke("EndingPanelOn", 0.8f);
}

void EndingManager::Update() {
  // An active text1 is the gate: taps do nothing during the fade or once the texts are hidden.
  if (!services().input->tap() || !text1->activeSelf()) return;
  for (SceneObject* t : {text2, text3, text4, text5}) {
    if (!t->activeSelf()) {
      t->SetActive(true);
      return;
    }
  }
  for (SceneObject* t : {text1, text2, text3, text4, text5}) t->SetActive(false);
  Invoke("WordOn", 0.5f);
}

void EndingManager::WordOn() {
  // Decided before anything is shown. With all hidden at first, calls one to six each show a word,
  // the seventh shows conguratulation but has already scheduled an eighth, and the eighth
  // schedules StartButtonOn.
  if (!conguratulation->activeSelf()) Invoke("WordOn", 0.3f);
  for (SceneObject* w : {word1, word2, word3, word4, word5, word6}) {
    if (!w->activeSelf()) {
      w->SetActive(true);
      return;
    }
  }
  if (!conguratulation->activeSelf())
    conguratulation->SetActive(true);
  else
    Invoke("StartButtonOn", 1.0f);
}

void EndingManager::StartButtonOn() { startbutton->SetActive(true); }

void EndingManager::PushStartButton() { scene().RequestReload("GameScene"); }

}  // namespace ts
