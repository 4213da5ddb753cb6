#pragma once

#include "core/GameManager.h"

namespace ts {

// The hint panel: a free hint for every puzzle situation in front of the player, and its
// answer after one advert per situation and scene load.
class HintManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "HintManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  // One row of the situation table: when it holds, its hint, its answer, and whether its
  // answer has been asked for in this scene load.
  struct Situation {
    const char* name;
    bool (*holds)(const GameManager&);
    SceneObject* HintManager::*hint;
    SceneObject* HintManager::*answer;
    bool HintManager::*first;
    const char* hintName;  // the fields' names, as the scene sets and tools read them
    const char* answerName;
    const char* firstName;
  };
  static const Situation kSituations[];
  // The table, rows in the order they are tested.
  static std::span<const Situation> Situations();

  void HintPanelOn();
  void HintPanelOff();
  void HintOn();
  void AnswerOn();

  SceneObject* hintpanel = nullptr;
  SceneObject* bluboxhint = nullptr;
  SceneObject* greenboxhint = nullptr;
  SceneObject* emitholehint1 = nullptr;
  SceneObject* emitholehint2 = nullptr;
  SceneObject* maphint = nullptr;
  SceneObject* waterhint = nullptr;
  SceneObject* doorkeyhint = nullptr;
  SceneObject* candlehint1 = nullptr;
  SceneObject* candlehint2 = nullptr;
  SceneObject* painthint = nullptr;
  SceneObject* picturehint1 = nullptr;
  SceneObject* picturehint2 = nullptr;
  SceneObject* fallhint = nullptr;
  SceneObject* tankholehint = nullptr;
  SceneObject* daemonhint = nullptr;
  SceneObject* chaosroomhint1 = nullptr;
  SceneObject* chaosroomhint2 = nullptr;
  SceneObject* chaosroomhint3 = nullptr;
  SceneObject* treasureboxhint = nullptr;
  SceneObject* statuehint = nullptr;
  SceneObject* bluboxans = nullptr;
  SceneObject* greenboxans = nullptr;
  SceneObject* emitholeans1 = nullptr;
  SceneObject* emitholeans2 = nullptr;
  SceneObject* mapans = nullptr;
  SceneObject* waterans = nullptr;
  SceneObject* doorkeyans = nullptr;
  SceneObject* candleans1 = nullptr;
  SceneObject* candleans2 = nullptr;
  SceneObject* paintans = nullptr;
  SceneObject* pictureans1 = nullptr;
  SceneObject* pictureans2 = nullptr;
  SceneObject* fallans = nullptr;
  SceneObject* tankholeans = nullptr;
  SceneObject* daemonans = nullptr;
  SceneObject* chaosroomans1 = nullptr;
  SceneObject* chaosroomans2 = nullptr;
  SceneObject* chaosroomans3 = nullptr;
  SceneObject* treasureboxans = nullptr;
  SceneObject* statueans = nullptr;
  GameManager* gamemanager = nullptr;
  bool answeron = false;

 private:
  bool m_bluboxfirst = false;
  bool m_greenboxfirst = false;
  bool m_emitholefirst1 = false;
  bool m_emitholefirst2 = false;
  bool m_mapfirst = false;
  bool m_waterfirst = false;
  bool m_doorkeyfirst = false;
  bool m_candlefirst1 = false;
  bool m_candlefirst2 = false;
  bool m_paintfirst = false;
  bool m_picturefirst1 = false;
  bool m_picturefirst2 = false;
  bool m_fallfirst = false;
  bool m_tankholefirst = false;
  bool m_daemonfirst = false;
  bool m_chaosroomfirst1 = false;
  bool m_chaosroomfirst2 = false;
  bool m_chaosroomfirst3 = false;
  bool m_treasureboxfirst = false;
  bool m_statuefirst = false;
};

}  // namespace ts
