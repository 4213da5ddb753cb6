/*
 * Moves one board at a time in two delayed steps and stores whether it is raised. A call to
 * MetalBoardUpDown picks the board, then either shows a text or starts MetalBoardUpDown2, which
 * requests itself until the move is done. The boards share m_metalboard and m_movestep, so a
 * second move must not start before the first has ended.
 */
#include "mechanisms/MetalBoardManager.h"

#include <string>

#include "core/SavedKeys.h"
#include "inventory/MagicManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef MetalBoardManager::kSteps[] = {
    Step("MetalBoardUpDown", &MetalBoardManager::MetalBoardUpDown, 0, kBoards - 1),
    Step("MetalBoardUpDown2", &MetalBoardManager::MetalBoardUpDown2),
};
std::span<const StepDef> MetalBoardManager::Steps() const { return kSteps; }

void MetalBoardManager::Fields(FieldVisitor& v) {
  v.Field("metalboards", m_metalboards, kState);
  v.Field("metalboardgravitytext", metalboardgravitytext, kRequired);
  v.Field("metalboardtext", metalboardtext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("metalboard", m_metalboard, kState);
  v.Field("metalboardup", m_metalboardup, kState);
  v.Field("movelength", m_movelength, kState);
  v.Field("movestep", m_movestep, kState);
}

void MetalBoardManager::Start() {
  for (int i = 0; i < kBoards; ++i)
    m_metalboards[i] = scene().Find("MetalBoard" + std::to_string(i + 1));
}

void MetalBoardManager::MetalBoardUpDown(int metalboardnum) {
  m_metalboard = metalboardnum;
  if (gamemanager->magicmanager->gravitymagichold->activeSelf()) {
    gamemanager->UIOnOff(false);
    Invoke("MetalBoardUpDown2", 0.5f);
  } else {
    (m_metalboardup[m_metalboard] == 0 ? metalboardtext : metalboardgravitytext)->SetActive(true);
  }
}

void MetalBoardManager::MetalBoardUpDown2() {
  // The runs come about 0.5, 1.0 and 1.5 seconds after the touch: two move the board, the third
  // flips and saves its flag.
  if (m_movestep == 2) {
    m_metalboardup[m_metalboard] = 1 - m_metalboardup[m_metalboard];
    m_movestep = 0;
    gamemanager->UIOnOff(true);
    saved::Set(*services().store, saved::kMetalBoardUp, m_metalboard,
               m_metalboardup[m_metalboard]);
    return;
  }
  if (m_movestep == 0) gamemanager->aud->PlayOneShot(gamemanager->airmagic);
  m_movelength = kStepLengths[m_metalboard];
  // The flag flips only after both steps, so they go the same way: board 2, when down, rises 2.0
  // twice.
  const float dy = m_metalboardup[m_metalboard] == 1 ? -m_movelength : m_movelength;
  if (SceneObject* board = m_metalboards[m_metalboard]) board->Translate({0, dy, 0});
  ++m_movestep;
  Invoke("MetalBoardUpDown2", 0.5f);
}

void MetalBoardManager::Load() {
  Store& store = *services().store;
  for (int i = 0; i < kBoards; ++i) {
    m_metalboardup[i] = saved::Get(store, saved::kMetalBoardUp, i);
    // Replays both steps at once, 3.0 for board 0. The pointers come from Start, and a null board
    // keeps its flag but is not moved.
    if (m_metalboardup[i] == 1 && m_metalboards[i])
      m_metalboards[i]->Translate({0, 2 * kStepLengths[i], 0});
  }
}

}  // namespace ts
