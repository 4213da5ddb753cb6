#include "frontend/OpeningManager.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "frontend/TutorialManager.h"
#include "hints/AdvertManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef OpeningManager::kSteps[] = {
    Step("PushStartButton", &OpeningManager::PushStartButton),
    Step("PushContinueButton", &OpeningManager::PushContinueButton),
    Step("PushTutorialButton", &OpeningManager::PushTutorialButton),
    Step("AllDelete", &OpeningManager::AllDelete),
    Step("ButtonOn", &OpeningManager::ButtonOn),
    Step("TextScene", &OpeningManager::TextScene),
    Step("GoTextOn", &OpeningManager::GoTextOn),
    Step("StartGame", &OpeningManager::StartGame),
    Step("TutorialPanelOn", &OpeningManager::TutorialPanelOn),
};
std::span<const StepDef> OpeningManager::Steps() const { return kSteps; }

void OpeningManager::Fields(FieldVisitor& v) {
  v.Field("title", title, kRequired);
  v.Field("text1", text1, kRequired);
  v.Field("text2", text2, kRequired);
  v.Field("text3", text3, kRequired);
  v.Field("text4", text4, kRequired);
  v.Field("gotext", gotext, kRequired);
  v.Field("openingpanel", openingpanel, kRequired);
  v.Field("tutorialpanel", tutorialpanel, kRequired);
  v.Field("startbutton", startbutton, kRequired);
  v.Field("continuebutton", continuebutton, kRequired);
  v.Field("tutorialbutton", tutorialbutton, kRequired);
  v.Field("go", go, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("tutorialmanager", tutorialmanager, kRequired);
  v.Field("ads", ads, kRequired);
  v.Field("continuemode", continuemode);
  v.Field("speed", m_speed, kState);
  v.Field("time", m_time, kState);
  v.Field("titlepressed", m_titlepressed, kState);
  v.Field("entered", m_entered, kState);
}

void OpeningManager::Start() { Invoke("ButtonOn", 1.0f); }

void OpeningManager::ButtonOn() {
  startbutton->SetActive(true);
  // A saved game exists once the player has turned or warped since the last erase.
  if (saved::Has(*services().store, saved::kSaveCameraRot)) continuebutton->SetActive(true);
  tutorialbutton->SetActive(true);
}

void OpeningManager::PlayClick() { gamemanager->aud->PlayOneShot(gamemanager->click); }

void OpeningManager::PushStartButton() {
  if (m_titlepressed) return;
  m_titlepressed = true;
  // At once: the old saved game is gone even if the player never enters the new one.
  services().store->DeleteAll();
  Invoke("TextScene", 0.5f);
  PlayClick();
}

void OpeningManager::TextScene() {
  title->SetActive(false);
  text1->SetActive(true);
}

void OpeningManager::PushContinueButton() {
  if (continuemode || m_titlepressed) return;
  m_titlepressed = true;
  continuemode = true;
  Invoke("StartGame", 0.5f);
  PlayClick();
}

void OpeningManager::PushTutorialButton() {
  if (m_titlepressed) return;
  m_titlepressed = true;
  Invoke("TutorialPanelOn", 0.5f);
  PlayClick();
}

void OpeningManager::AllDelete() { services().store->DeleteAll(); }

void OpeningManager::TutorialPanelOn() {
  openingpanel->SetActive(false);
  tutorialpanel->SetActive(true);
  gamemanager->magiclist->SetActive(true);
  gamemanager->itemlist->SetActive(true);
  gamemanager->menubutton->SetActive(true);
  gamemanager->MainCamera(true);
  if (tutorialmanager) {
    tutorialmanager->BaseColor();
  } else {
    // Without the tutorial's own component its mode is set here, so that nothing tried in
    // the tutorial is saved and no Continue is offered for a game never played.
    gamemanager->tutorialmode = true;
  }
}

void OpeningManager::GoTextOn() { gotext->SetActive(true); }

void OpeningManager::StartGame() {
  // With an advert loaded the game is entered when it closes (through EnterGame too).
  if (ads && ads->successadload) {
    ads->GameStart();
    return;
  }
  EnterGame();
}

void OpeningManager::EnterGame() {
  // Several taps on the go line leave several StartGame pending; once the game has been
  // entered the rest must not enter it again (the player may already stand in a close-up).
  if (m_entered) return;
  m_entered = true;
  if (continuemode) gamemanager->Load();
  openingpanel->SetActive(false);
  gamemanager->itemlist->SetActive(true);
  gamemanager->menubutton->SetActive(true);
  gamemanager->MainCamera(true);
}

Color OpeningManager::GetAlphaColor(Color color) {
  m_time += services().deltaTime * 5 * m_speed;
  // A pulse that never fades the line out: it is the one instruction on the screen. With
  // reduced motion it stands still at full strength.
  color.a = services().reducedMotion ? 1.0f : 0.75f + 0.25f * std::sin(m_time);
  return color;
}

void OpeningManager::Update() {
  go->textColor = GetAlphaColor(go->textColor);

  if (!services().input->tap() || !text1->activeSelf()) return;
  if (!text2->activeSelf()) {
    text2->SetActive(true);
  } else if (!text3->activeSelf()) {
    text3->SetActive(true);
  } else if (!text4->activeSelf()) {
    text4->SetActive(true);
    Invoke("GoTextOn", 1.0f);
  } else if (gotext->activeSelf()) {
    Invoke("StartGame", 0.5f);
    PlayClick();
  }
}

}  // namespace ts
