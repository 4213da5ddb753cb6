#pragma once

#include "platform/Component.h"
#include "platform/Store.h"

namespace ts {

class SceneObject;
class UIElement;

// The settings panel, from the title and the menu: sound on or off, its volume, erasing
// the saved game behind a confirmation, and the credits. Settings live in their own store
// (`Services::settings`), which the start button's erase never touches.
class SettingsManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "SettingsManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void Start() override;
  void SettingsPanelOn();
  void SettingsPanelOff();
  void ToggleSound();
  void VolumeUp();
  void VolumeDown();
  void ErasePanelOn();
  void ErasePanelOff();
  void ConfirmErase();
  void CreditsPanelOn();
  void CreditsPanelOff();

  SceneObject* settingspanel = nullptr;
  SceneObject* soundonbutton = nullptr;
  SceneObject* soundoffbutton = nullptr;
  UIElement* volumetext = nullptr;
  SceneObject* erasepanel = nullptr;
  SceneObject* creditspanel = nullptr;

  // The settings' keys and defaults (missing: sound on, volume 8 of 10).
  static constexpr const char* kSoundOff = "soundoff";
  static constexpr const char* kVolume = "volume";
  static constexpr int kDefaultVolume = 8;
  static constexpr int kMaxVolume = 10;
  // The master volume a settings store gives: 0 when sound is off.
  static float MasterVolume(Store& settings);

 private:
  Store& Settings();
  void Show();

  MemoryStore m_fallback;  // for a host that keeps no settings
};

}  // namespace ts
