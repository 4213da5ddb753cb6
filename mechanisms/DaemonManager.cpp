/*
 * Turns taps on five points into lines and compares the burning lines with the sign that is due,
 * which m_signstep selects. FireOn does the main work: it joins the previous point to the tapped
 * one, then tests the sign. Drawing a line that already burns throws away all progress through
 * FireOff. The third sign starts MoveFire, which hands over to MoveDaemon; both repeat by invoking
 * themselves, and the last step hides the daemon, frees the dark sphere and saves.
 */
#include "mechanisms/DaemonManager.h"

#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kCurrent{1, 0.2f, 0, 1};
}  // namespace

const StepDef DaemonManager::kSteps[] = {
    Step("FireOn", &DaemonManager::FireOn, 0, kPoints - 1),
    Step("FireOff", &DaemonManager::FireOff),
    Step("MoveFire", &DaemonManager::MoveFire),
    Step("MoveDaemon", &DaemonManager::MoveDaemon),
};
std::span<const StepDef> DaemonManager::Steps() const { return kSteps; }

void DaemonManager::Fields(FieldVisitor& v) {
  v.Field("lefteye", lefteye, kRequired);
  v.Field("righteye", righteye, kRequired);
  v.Field("effects", effects, kRequired);
  v.Field("modules", m_modules, kState);
  v.Field("fireon", m_fireon, kState);
  v.Field("darkeffectline12", darkeffectline12, kRequired);
  v.Field("darkeffectline13", darkeffectline13, kRequired);
  v.Field("darkeffectline14", darkeffectline14, kRequired);
  v.Field("darkeffectline15", darkeffectline15, kRequired);
  v.Field("darkeffectline23", darkeffectline23, kRequired);
  v.Field("darkeffectline24", darkeffectline24, kRequired);
  v.Field("darkeffectline25", darkeffectline25, kRequired);
  v.Field("darkeffectline34", darkeffectline34, kRequired);
  v.Field("darkeffectline35", darkeffectline35, kRequired);
  v.Field("darkeffectline45", darkeffectline45, kRequired);
  v.Field("alldarkeffect", alldarkeffect, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("firefirst", m_firefirst, kState);
  v.Field("fireafter", m_fireafter, kState);
  v.Field("signstep", m_signstep, kState);
  v.Field("effectmovestep", m_effectmovestep, kState);
  v.Field("daemonmovestep", m_daemonmovestep, kState);
}

// The order must match kLinePoints and the columns of kSigns, since one index is used for all
// three.
std::array<SceneObject*, DaemonManager::kLines> DaemonManager::Lines() const {
  return {darkeffectline12, darkeffectline13, darkeffectline14, darkeffectline15,
          darkeffectline23, darkeffectline24, darkeffectline25, darkeffectline34,
          darkeffectline35, darkeffectline45};
}

// Sorting the two numbers makes the direction of the stroke irrelevant: Line(4, 2) looks for {2,
// 4} and returns entry 5, darkeffectline24.
SceneObject* DaemonManager::Line(int a, int b) const {
  if (a > b) std::swap(a, b);
  const auto lines = Lines();
  for (int i = 0; i < kLines; ++i)
    if (kLinePoints[i][0] == a && kLinePoints[i][1] == b) return lines[i];
  return nullptr;
}

// Stops with the object's path and the index if an effect is missing, because Colour uses
// m_modules without a check.
void DaemonManager::Start() {
  for (int j = 0; j < kPoints; ++j) {
    m_modules[j] = effects[j] ? effects[j]->GetComponent<ParticleEffect>() : nullptr;
    if (!m_modules[j])
      throw std::logic_error("DaemonManager on '" + gameObject()->Path() + "': effects[" +
                             std::to_string(j) + "] has no particle effect");
  }
}

void DaemonManager::Colour(int point, Color c) { m_modules[point]->startColor = c; }

// The match is exact: one line too many fails just as one too few does.
bool DaemonManager::SignDrawn(int sign) const {
  const auto lines = Lines();
  for (int i = 0; i < kLines; ++i)
    if (lines[i]->activeSelf() != kSigns[sign][i]) return false;
  return true;
}

// effectnum counts from 0, but p, m_firefirst and m_fireafter count from 1 so that 0 can mean that
// no point has been touched yet.
void DaemonManager::FireOn(int effectnum) {
  GameManager& gm = *gamemanager;
  if (!gm.magicmanager->firemagichold->activeSelf()) return;
  const int p = effectnum + 1;
  // m_fireon marks the point the stroke stands on. Tapping that point again skips the colours and
  // the sound, and the mark moves on only with a tap elsewhere.
  if (m_fireon[effectnum] == 0) {
    for (int j = 0; j < kPoints; ++j) Colour(j, kGrey);
    Colour(effectnum, kCurrent);
    gm.aud->PlayOneShot(gm.firemagic);
    if (m_firefirst != 0) m_fireon[(m_fireafter != 0 ? m_fireafter : m_firefirst) - 1] = 0;
    m_fireon[effectnum] = 1;
  }
  if (m_firefirst == 0) {
    m_firefirst = p;
  } else {
    m_fireafter = p;
    // A point has no line to itself, so Line would return null here.
    if (p != m_firefirst) {
      SceneObject* line = Line(m_firefirst, p);
      if (line->activeSelf())
        FireOff();
      else
        line->SetActive(true);
    }
    // The next line starts where this one ended. After FireOff m_fireafter is 0, so this also
    // leaves no starting point and the next tap begins a new stroke.
    m_firefirst = m_fireafter;
  }
  // FireLineOff clears the lines but not m_firefirst, so the next sign goes on from the last
  // point. The first two signs end where they began, and the third can be drawn in one stroke only
  // between 3 and 4, so the whole run has to start at 3 or 4. From 3: 3-1-4-5-1-2-3, then
  // 3-5-2-4-1-3, then 3-2-1-5-2-4-3-5-4.
  if (m_signstep == 0 && SignDrawn(0)) {
    FireLineOff();
    lefteye->SetActive(false);
    m_signstep = 1;
  } else if (m_signstep == 1 && SignDrawn(1)) {
    FireLineOff();
    righteye->SetActive(false);
    m_signstep = 2;
  } else if (m_signstep == 2 && SignDrawn(2)) {
    // The UI stays off until MoveDaemon ends. The lines of this sign keep burning while the effect
    // moves, and MoveFire puts them out.
    gm.UIOnOff(false);
    Colour(effectnum, kGrey);
    Invoke("MoveFire", 0.5f);
    ItemManager& items = *gm.itemmanager;
    if (int slot = items.SlotOf(items.signmemoimage); slot >= 0) {
      items.Empty(slot);
      items.UseItem();
    } else if (gm.signhint->activeSelf()) {
      // Signs drawn from a hint: the memo left on its ledge is burnt out too. Taken now, it
      // would only fill a hand the dark sphere needs.
      gm.signhint->SetActive(false);
      saved::Set(*services().store, saved::kSignHint, 1);
    }
    items.SaveItem();
  }
}

// Goes back to the very first sign, with both eyes lit again, not just to the start of the current
// one.
void DaemonManager::FireOff() {
  for (int j = 0; j < kPoints; ++j) {
    Colour(j, kGrey);
    m_fireon[j] = 0;
  }
  m_signstep = 0;
  m_firefirst = 0;
  m_fireafter = 0;
  lefteye->SetActive(true);
  righteye->SetActive(true);
  FireLineOff();
}

void DaemonManager::FireLineOff() {
  for (SceneObject* line : Lines()) line->SetActive(false);
}

void DaemonManager::MoveFire() {
  if (m_effectmovestep == 9) {
    FireLineOff();
    alldarkeffect->SetActive(false);
    Invoke("MoveDaemon", 0.8f);
    return;
  }
  alldarkeffect->Translate({0, 0, 0.1f});
  ++m_effectmovestep;
  Invoke("MoveFire", 0.1f);
}

void DaemonManager::MoveDaemon() {
  if (m_daemonmovestep == 9) {
    gameObject()->SetActive(false);
    if (auto* area = gamemanager->darksphere->GetComponent<TouchArea>()) area->enabled = true;
    gamemanager->UIOnOff(true);
    saved::Set(*services().store, saved::kDaemon, 1);
    return;
  }
  gameObject()->Translate({0, 0, 0.1f});
  ++m_daemonmovestep;
  Invoke("MoveDaemon", 0.1f);
}

// Sets up the end state of MoveDaemon without the movement. Without a saved 1 the daemon stays,
// and no drawn signs are restored.
void DaemonManager::Load() {
  if (saved::Get(*services().store, saved::kDaemon) != 1) return;
  alldarkeffect->SetActive(false);
  gameObject()->SetActive(false);
  if (auto* area = gamemanager->darksphere->GetComponent<TouchArea>()) area->enabled = true;
}

}  // namespace ts
