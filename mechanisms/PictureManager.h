#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// The hall's picture: in its close-up the green fires blink the blue box's code, and once a
// candle burns and the warp crystal is taken the four fires blink the candle order.
class PictureManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "PictureManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  // The fires shown one after another in a cycle, by index into greenfires and fires.
  static constexpr int kGreenSequence[] = {0, 2, 0, 1, 2, 1};
  static constexpr int kFireSequence[] = {2, 0, 1, 3};

  void Start() override;
  void Update() override;

  void FireOn();
  // A blink step has been asked for; each visit's chain counts its own, so that only one
  // chain runs however often the view is reopened.
  void NoteFireOnRequested() { ++m_pendingfireon; }

  SceneObject* picturecamera = nullptr;
  GameManager* gamemanager = nullptr;

  const std::vector<SceneObject*>& greenfires() const { return m_greenfires; }
  const std::vector<SceneObject*>& fires() const { return m_fires; }

 private:
  void FireOff();
  void RequestFireOn(float delay);
  int FireHintOn() const;

  std::vector<SceneObject*> m_greenfires = std::vector<SceneObject*>(3, nullptr);
  std::vector<SceneObject*> m_fires = std::vector<SceneObject*>(4, nullptr);
  int m_greenfirestep = 0;
  int m_greenfirenum = 0;
  int m_firestep = 0;
  int m_firenum = 2;
  int m_pendingfireon = 0;
};

}  // namespace ts
