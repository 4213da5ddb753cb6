#pragma once

#include "platform/Component.h"
#include "platform/Store.h"

#include <string>

namespace ts {

class SceneObject;
class UIElement;

// The settings panel, from the title and the menu: sound on or off, its volume, the
// language, large text, reduced motion, erasing the saved game behind a confirmation, and
// the credits. Settings live in their own store
// (`Services::settings`), which the start button's erase never touches.
class SettingsManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "SettingsManager";
  // How much larger every text is with large text on, unless the scene says otherwise.
  static constexpr float kLargeText = 1.25f;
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
  void ToggleLanguage();
  void TextsChanged() override;
  void ToggleTextSize();
  void ToggleMotion();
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
  // Each pair: the one showing the current choice is active; a tap switches.
  SceneObject* languagejabutton = nullptr;
  SceneObject* languageenbutton = nullptr;
  SceneObject* textnormalbutton = nullptr;
  SceneObject* textlargebutton = nullptr;
  SceneObject* motionoffbutton = nullptr;
  SceneObject* motiononbutton = nullptr;
  // The scene generator checks every text fits its panel at this scale.
  float largetext = kLargeText;

  // The settings' keys and defaults (missing: sound on, volume 8 of 10).
  static constexpr const char* kSoundOff = "soundoff";
  static constexpr const char* kVolume = "volume";
  static constexpr int kDefaultVolume = 8;
  static constexpr int kMaxVolume = 10;
  // The master volume a settings store gives: 0 when sound is off.
  static float MasterVolume(Store& settings);
  // The language chosen (1 ja, 2 en): "ja", "en", or "" when none is (the system's).
  static constexpr const char* kLanguage = "language";
  static std::string LanguageOf(Store& settings);
  // Large text (1) scales every text by `largetext`; reduced motion (1) cuts instead of
  // fading and holds pulsing things steady.
  static constexpr const char* kTextSize = "textsize";
  static constexpr const char* kReducedMotion = "reducedmotion";
  // The volume, text scale and reduced-motion flag a settings store gives, on the services.
  static void Apply(Store& settings, float largetext, Services& services);

 private:
  Store& Settings();
  void Show();

  MemoryStore m_fallback;  // for a host that keeps no settings
};

}  // namespace ts
