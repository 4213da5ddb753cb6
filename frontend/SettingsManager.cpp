/*
 * Every setting is read from the settings store when needed, not cached in a member. The sound,
 * volume, text size and motion steps write the store and then call Show, which redraws the panel
 * from it and passes the values to the services through Apply. Language takes another path: the
 * step only asks the host to switch, and TextsChanged stores the result once the texts have
 * changed. Erasing works on the game's store instead and reloads the scene.
 */
#include "frontend/SettingsManager.h"

#include <algorithm>
#include <string>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
// A stored value out of range is pulled in rather than refused: 14 reads as 10 and -3 as 0.
int VolumeOf(Store& s) {
  if (!s.HasKey(SettingsManager::kVolume)) return SettingsManager::kDefaultVolume;
  return std::clamp(int(s.GetInt(SettingsManager::kVolume)), 0, SettingsManager::kMaxVolume);
}
// Any stored value but 0 turns the sound off, whereas Flag takes only 1 as on.
bool SoundOff(Store& s) { return s.HasKey(SettingsManager::kSoundOff) && s.GetInt(SettingsManager::kSoundOff) != 0; }
bool Flag(Store& s, const char* key) { return s.HasKey(key) && s.GetInt(key) == 1; }
// A missing key or a value other than 1 reads as off, so the first toggle writes 1.
void Toggle(Store& s, const char* key) {
  s.SetInt(key, Flag(s, key) ? 0 : 1);
  s.EndFrame();
}
}  // namespace

const StepDef SettingsManager::kSteps[] = {
    Step("SettingsPanelOn", &SettingsManager::SettingsPanelOn),
    Step("SettingsPanelOff", &SettingsManager::SettingsPanelOff),
    Step("ToggleSound", &SettingsManager::ToggleSound),
    Step("VolumeUp", &SettingsManager::VolumeUp),
    Step("VolumeDown", &SettingsManager::VolumeDown),
    Step("ToggleLanguage", &SettingsManager::ToggleLanguage),
    Step("ToggleTextSize", &SettingsManager::ToggleTextSize),
    Step("ToggleMotion", &SettingsManager::ToggleMotion),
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
  v.Field("languagejabutton", languagejabutton, kRequired);
  v.Field("languageenbutton", languageenbutton, kRequired);
  v.Field("textnormalbutton", textnormalbutton, kRequired);
  v.Field("textlargebutton", textlargebutton, kRequired);
  v.Field("motionoffbutton", motionoffbutton, kRequired);
  v.Field("motiononbutton", motiononbutton, kRequired);
  v.Field("largetext", largetext);
}

// A missing key and an unknown number both give the empty string, so a caller need not tell them
// apart.
std::string SettingsManager::LanguageOf(Store& settings) {
  if (!settings.HasKey(kLanguage)) return {};
  switch (settings.GetInt(kLanguage)) {
    case 1:
      return "ja";
    case 2:
      return "en";
  }
  return {};
}

void SettingsManager::Apply(Store& settings, float largetext, Services& services) {
  services.masterVolume = MasterVolume(settings);
  services.textScale = Flag(settings, kTextSize) ? largetext : 1.0f;
  services.reducedMotion = Flag(settings, kReducedMotion);
}

float SettingsManager::MasterVolume(Store& settings) {
  // The default volume gives 8 / 10 = 0.8. Sound off leaves the stored volume alone, so turning it
  // on again brings back the old level.
  return SoundOff(settings) ? 0.0f : float(VolumeOf(settings)) / float(kMaxVolume);
}

// The fallback is a member, so without a settings store the choices last only as long as this
// component.
Store& SettingsManager::Settings() {
  return services().settings ? *services().settings : m_fallback;
}

void SettingsManager::Start() { Apply(Settings(), largetext, services()); }

void SettingsManager::Show() {
  Store& s = Settings();
  soundonbutton->SetActive(!SoundOff(s));
  soundoffbutton->SetActive(SoundOff(s));
  volumetext->text = std::to_string(VolumeOf(s));
  // The language shown is the one in use, not the stored one, as a switch may still be under way.
  // Anything but "en" shows the ja button.
  const bool en = services().language == "en";
  languagejabutton->SetActive(!en);
  languageenbutton->SetActive(en);
  textnormalbutton->SetActive(!Flag(s, kTextSize));
  textlargebutton->SetActive(Flag(s, kTextSize));
  motionoffbutton->SetActive(!Flag(s, kReducedMotion));
  motiononbutton->SetActive(Flag(s, kReducedMotion));
  Apply(s, largetext, services());
}

void SettingsManager::SettingsPanelOn() {
  Show();
  // SettingsPanelOff hides only the outer panel, so an erase or credits panel left open is closed
  // here before the settings appear again.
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
  // The step starts from the clamped value, so a stored 14 counts as 10 and stays there. The
  // volume can change while the sound is off, without turning it on.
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

void SettingsManager::ToggleLanguage() {
  // The host sets the texts again, at once or once it has the other language's (the web
  // page fetches them); TextsChanged keeps the choice.
  const std::string want = services().language == "en" ? "ja" : "en";
  if (services().switchLanguage) services().switchLanguage(want);
}

void SettingsManager::TextsChanged() {
  const std::string& now = services().language;
  // The store has numbers only for these two languages; with another one neither the stored choice
  // nor the panel changes.
  if (now != "ja" && now != "en") return;
  Store& s = Settings();
  // Writing only on a difference keeps repeated text changes in the same language from touching
  // the store.
  if (LanguageOf(s) != now) {
    s.SetInt(kLanguage, now == "ja" ? 1 : 2);
    s.EndFrame();
  }
  Show();
}

void SettingsManager::ToggleTextSize() {
  Toggle(Settings(), kTextSize);
  Show();
}

void SettingsManager::ToggleMotion() {
  Toggle(Settings(), kReducedMotion);
  Show();
}

void SettingsManager::ErasePanelOn() { erasepanel->SetActive(true); }
void SettingsManager::ErasePanelOff() { erasepanel->SetActive(false); }

void SettingsManager::ConfirmErase() {
  // The saved game only: the settings stay.
  services().store->DeleteAll();
  services().store->EndFrame();
  // The reload follows the erase, so the title looks for a saved game in a store already emptied
  // and does not turn Continue on.
  scene().RequestReload(scene().name());
}

void SettingsManager::CreditsPanelOn() { creditspanel->SetActive(true); }
void SettingsManager::CreditsPanelOff() { creditspanel->SetActive(false); }

}  // namespace ts
