#include "frontend/OpeningManager.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "core/SceneChecks.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

OpeningManager::OpeningManager() {
  RegisterStep("PushStartButton", &OpeningManager::PushStartButton);
  RegisterStep("PushContinueButton", &OpeningManager::PushContinueButton);
  RegisterStep("PushTutorialButton", &OpeningManager::PushTutorialButton);
  RegisterStep("AllDelete", &OpeningManager::AllDelete);
  RegisterStep("ButtonOn", &OpeningManager::ButtonOn);
  RegisterStep("TextScene", &OpeningManager::TextScene);
  RegisterStep("GoTextOn", &OpeningManager::GoTextOn);
  RegisterStep("StartGame", &OpeningManager::StartGame);
  RegisterStep("TutorialPanelOn", &OpeningManager::TutorialPanelOn);
}

void OpeningManager::Fields(FieldVisitor& v) {
  v.Field("title", title);
  v.Field("text1", text1);
  v.Field("text2", text2);
  v.Field("text3", text3);
  v.Field("text4", text4);
  v.Field("gotext", gotext);
  v.Field("openingpanel", openingpanel);
  v.Field("tutorialpanel", tutorialpanel);
  v.Field("startbutton", startbutton);
  v.Field("continuebutton", continuebutton);
  v.Field("tutorialbutton", tutorialbutton);
  v.Field("go", go);
  v.Field("gamemanager", gamemanager);
  v.Field("continuemode", continuemode);
}

void OpeningManager::Awake() {
  RequireFields(*this, {{"title", title},
                        {"text1", text1},
                        {"text2", text2},
                        {"text3", text3},
                        {"text4", text4},
                        {"gotext", gotext},
                        {"openingpanel", openingpanel},
                        {"tutorialpanel", tutorialpanel},
                        {"startbutton", startbutton},
                        {"continuebutton", continuebutton},
                        {"tutorialbutton", tutorialbutton},
                        {"go", go},
                        {"gamemanager", gamemanager}});
}

void OpeningManager::Start() { Invoke("ButtonOn", 1.0f); }

void OpeningManager::ButtonOn() {
  startbutton->SetActive(true);
  // A saved game exists once the player has turned or warped since the last erase.
  if (services().store->HasKey(saved::kSaveCameraRot)) continuebutton->SetActive(true);
  tutorialbutton->SetActive(true);
}

void OpeningManager::PlayClick() { gamemanager->aud->PlayOneShot(gamemanager->click); }

void OpeningManager::PushStartButton() {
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
  if (continuemode) return;
  continuemode = true;
  Invoke("StartGame", 0.5f);
  PlayClick();
}

void OpeningManager::PushTutorialButton() {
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
  // Open link: TutorialManager.BaseColor().
}

void OpeningManager::GoTextOn() { gotext->SetActive(true); }

void OpeningManager::StartGame() {
  // Several taps on the go line leave several of these pending; once the game has been
  // entered the rest must not enter it again (the player may already stand in a close-up).
  if (!openingpanel->activeSelf()) return;
  // Open link: if ads.successadload, call ads.GameStart() and stop; the advert's closed
  // handler then enters the game. Until adverts land no advert has ever loaded.
  if (continuemode) gamemanager->Load();
  openingpanel->SetActive(false);
  gamemanager->itemlist->SetActive(true);
  gamemanager->menubutton->SetActive(true);
  gamemanager->MainCamera(true);
}

Color OpeningManager::GetAlphaColor(Color color) {
  m_time += services().deltaTime * 5 * m_speed;
  // A pulse that never fades the line out: it is the one instruction on the screen.
  color.a = 0.75f + 0.25f * std::sin(m_time);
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
