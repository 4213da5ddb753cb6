#include "frontend/SettingsManager.h"

#include <algorithm>
#include <string>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
int VolumeOf(Store& s) {
  if (!s.HasKey(SettingsManager::kVolume)) return SettingsManager::kDefaultVolume;
  return std::clamp(int(s.GetInt(SettingsManager::kVolume)), 0, SettingsManager::kMaxVolume);
}
bool SoundOff(Store& s) { return s.HasKey(SettingsManager::kSoundOff) && s.GetInt(SettingsManager::kSoundOff) != 0; }
}  // namespace

const StepDef SettingsManager::kSteps[] = {
    Step("SettingsPanelOn", &SettingsManager::SettingsPanelOn),
    Step("SettingsPanelOff", &SettingsManager::SettingsPanelOff),
    Step("ToggleSound", &SettingsManager::ToggleSound),
    Step("VolumeUp", &SettingsManager::VolumeUp),
    Step("VolumeDown", &SettingsManager::VolumeDown),
    Step("ErasePanelOn", &SettingsManager::ErasePanelOn),
    Step("ErasePanelOff", &SettingsManager::ErasePanelOff),
    Step("ConfirmErase", &SettingsManager::ConfirmErase),
    Step("CreditsPanelOn", &SettingsManager::CreditsPanelOn),
    Step("CreditsPanelOff", &SettingsManager::CreditsPanelOff),
};
std::span<const StepDef> SettingsManager::Steps() const { return kSteps; }

void SettingsManager::Fields(FieldVisitor& v) {
  v.Field("settingspanel", settingspanel, kRequired);
  v.Field("soundonbutton", soundonbutton, kRequired);
  v.Field("soundoffbutton", soundoffbutton, kRequired);
  v.Field("volumetext", volumetext, kRequired);
  v.Field("erasepanel", erasepanel, kRequired);
  v.Field("creditspanel", creditspanel, kRequired);
}

float SettingsManager::MasterVolume(Store& settings) {
  return SoundOff(settings) ? 0.0f : float(VolumeOf(settings)) / float(kMaxVolume);
}

Store& SettingsManager::Settings() {
  return services().settings ? *services().settings : m_fallback;
}

void SettingsManager::Start() { services().masterVolume = MasterVolume(Settings()); }

void SettingsManager::Show() {
  Store& s = Settings();
  soundonbutton->SetActive(!SoundOff(s));
  soundoffbutton->SetActive(SoundOff(s));
  volumetext->text = std::to_string(VolumeOf(s));
  services().masterVolume = MasterVolume(s);
}

void SettingsManager::SettingsPanelOn() {
  Show();
  erasepanel->SetActive(false);
  creditspanel->SetActive(false);
  settingspanel->SetActive(true);
}

void SettingsManager::SettingsPanelOff() { settingspanel->SetActive(false); }

void SettingsManager::ToggleSound() {
  Store& s = Settings();
  s.SetInt(kSoundOff, SoundOff(s) ? 0 : 1);
  s.EndFrame();
  Show();
}

void SettingsManager::VolumeUp() {
  Store& s = Settings();
  s.SetInt(kVolume, std::min(VolumeOf(s) + 1, kMaxVolume));
  s.EndFrame();
  Show();
}

void SettingsManager::VolumeDown() {
  Store& s = Settings();
  s.SetInt(kVolume, std::max(VolumeOf(s) - 1, 0));
  s.EndFrame();
  Show();
}

void SettingsManager::ErasePanelOn() { erasepanel->SetActive(true); }
void SettingsManager::ErasePanelOff() { erasepanel->SetActive(false); }

void SettingsManager::ConfirmErase() {
  // The saved game only: the settings stay.
  services().store->DeleteAll();
  services().store->EndFrame();
  scene().RequestReload(scene().name());
}

void SettingsManager::CreditsPanelOn() { creditspanel->SetActive(true); }
void SettingsManager::CreditsPanelOff() { creditspanel->SetActive(false); }

}  // namespace ts
