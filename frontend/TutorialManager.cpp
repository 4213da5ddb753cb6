/*
 * Steps through the tutorial pages in `abouts`, where the active page object is itself the record
 * of the current page; no separate index is kept. A button press switches pages and calls
 * BaseColor to dim the explained controls, and the next Update brightens those of the active page
 * again, so the dimming has to come first. Pressing back on the first page or next on the last one
 * reloads GameScene.
 */
#include "frontend/TutorialManager.h"

#include "core/GameManager.h"
#include "inventory/ItemManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
UIElement* ImageOf(SceneObject* o) { return o ? o->GetComponent<UIElement>() : nullptr; }
}  // namespace

const StepDef TutorialManager::kSteps[] = {
    Step("PushNextButton", &TutorialManager::PushNextButton),
    Step("PushBackButton", &TutorialManager::PushBackButton),
    Step("BackToStartScene", &TutorialManager::BackToStartScene),
};
std::span<const StepDef> TutorialManager::Steps() const { return kSteps; }

void TutorialManager::Fields(FieldVisitor& v) {
  v.Field("abouts", abouts, kRequired);
  v.Field("item1back", item1back, kRequired);
  v.Field("gravityback", gravityback, kRequired);
  v.Field("freezeback", freezeback, kRequired);
  v.Field("fireback", fireback, kRequired);
  v.Field("nextbuttontext", nextbuttontext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("nextlabel", nextlabel);
  v.Field("endlabel", endlabel);
  v.Field("color", m_color, kState);
}

// What page i explains, brightened while it is shown.
std::vector<UIElement*> TutorialManager::Controls(int page) const {
  const GameManager& g = *gamemanager;
  switch (page) {
    case 0:
      return {ImageOf(g.leftbutton), ImageOf(g.rightbutton)};
    case 1:
      return {item1back, g.itemmanager ? g.itemmanager->itemimages[0] : nullptr};
    case 2:
      return {gravityback, freezeback, fireback};
    case 3:
      return {ImageOf(g.menubutton)};
    default:
      return {};
  }
}

void TutorialManager::BaseColor() {
  // Only red, green and blue take m_color; alpha stays 1, so the starting 0.2 gives a dark but
  // opaque control.
  const Color dim{m_color, m_color, m_color, 1};
  const GameManager& g = *gamemanager;
  for (UIElement* e : {ImageOf(g.leftbutton), ImageOf(g.rightbutton), ImageOf(g.menubutton),
                       item1back, g.itemmanager ? g.itemmanager->itemimages[0] : nullptr,
                       gravityback, freezeback, fireback})
    if (e) e->color = dim;
}

// The first active page wins and null entries are skipped. With -1, no page open, both buttons do
// nothing.
int TutorialManager::ActivePage() const {
  for (size_t i = 0; i < abouts.size(); ++i)
    if (abouts[i] && abouts[i]->activeSelf()) return int(i);
  return -1;
}

void TutorialManager::Update() {
  // ItemManager::ItemHoldCheck ignores slot touches while this is true.
  gamemanager->tutorialmode = gameObject()->activeSelf();
  const bool last = !abouts.empty() && abouts.back() && abouts.back()->activeSelf();
  nextbuttontext->text = last ? endlabel : nextlabel;
  for (size_t i = 0; i < abouts.size(); ++i) {
    if (!abouts[i] || !abouts[i]->activeSelf()) continue;
    for (UIElement* e : Controls(int(i)))
      if (e) e->color = {1, 1, 1, 1};
  }
}

void TutorialManager::PushNextButton() {
  const int i = ActivePage();
  if (i < 0) return;
  if (i == int(abouts.size()) - 1) {
    BackToStartScene();
    return;
  }
  // i + 1 stays in range because the last page has returned above: of four pages, 0 to 2 get here.
  abouts[i]->SetActive(false);
  abouts[i + 1]->SetActive(true);
  BaseColor();
}

void TutorialManager::PushBackButton() {
  const int i = ActivePage();
  if (i < 0) return;
  if (i == 0) {
    BackToStartScene();
    return;
  }
  abouts[i]->SetActive(false);
  abouts[i - 1]->SetActive(true);
  BaseColor();
}

void TutorialManager::BackToStartScene() { scene().RequestReload("GameScene"); }

}  // namespace ts
