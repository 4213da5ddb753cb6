#pragma once

#include <array>
#include <vector>

#include "core/GameManager.h"

namespace ts {

class ParticleEffect;

// The daemon in its room: fire lines drawn between five points in one unbroken stroke, three
// signs that put out its eyes and drive it away, and the dark sphere it leaves behind. Sits
// on the daemon itself.
class DaemonManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "DaemonManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kPoints = 5;
  static constexpr int kLines = 10;
  // The lines by their two point numbers (1 to 5), in declaration order.
  static constexpr std::array<std::array<int, 2>, kLines> kLinePoints = {
      {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}}};
  // Each sign as the lines that burn, by index into kLinePoints; every other line is out.
  static constexpr std::array<std::array<bool, kLines>, 3> kSigns = {{
      {true, true, true, true, true, false, false, false, false, true},   // 12 13 14 15 23 45
      {false, true, true, false, false, true, true, false, true, false},  // 13 14 24 25 35
      {true, false, false, true, true, true, true, true, true, true},     // all but 13 and 14
  }};

  void Start() override;
  void Load() override;
  void FireOn(int effectnum);
  void FireOff();

  SceneObject* lefteye = nullptr;
  SceneObject* righteye = nullptr;
  std::vector<SceneObject*> effects = std::vector<SceneObject*>(kPoints, nullptr);
  SceneObject* darkeffectline12 = nullptr;
  SceneObject* darkeffectline13 = nullptr;
  SceneObject* darkeffectline14 = nullptr;
  SceneObject* darkeffectline15 = nullptr;
  SceneObject* darkeffectline23 = nullptr;
  SceneObject* darkeffectline24 = nullptr;
  SceneObject* darkeffectline25 = nullptr;
  SceneObject* darkeffectline34 = nullptr;
  SceneObject* darkeffectline35 = nullptr;
  SceneObject* darkeffectline45 = nullptr;
  SceneObject* alldarkeffect = nullptr;
  GameManager* gamemanager = nullptr;

  int signstep() const { return m_signstep; }
  int firefirst() const { return m_firefirst; }
  // The line between two points, in either order; null for a point with itself.
  SceneObject* Line(int a, int b) const;

 private:
  void FireLineOff();
  void MoveFire();
  void MoveDaemon();
  void Colour(int point, Color c);
  bool SignDrawn(int sign) const;
  std::array<SceneObject*, kLines> Lines() const;

  std::vector<ParticleEffect*> m_modules = std::vector<ParticleEffect*>(kPoints, nullptr);
  std::vector<int> m_fireon = std::vector<int>(kPoints, 0);
  int m_firefirst = 0;
  int m_fireafter = 0;
  int m_signstep = 0;
  int m_effectmovestep = 0;
  int m_daemonmovestep = 0;
};

}  // namespace ts
