/*
 * Shows the store as a code and reads one back from a keypad. The typed symbols in m_typed are the
 * only state kept between steps: the keypad steps edit it, SubmitCode only checks it and opens the
 * confirmation, and ConfirmCode decodes it again, writes it to the store and reloads the scene.
 * Each edit also hides the last refusal, which spoke of the code before the change.
 */
#include "frontend/SaveCodeManager.h"

#include "core/SaveCode.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

namespace {
// The position is the symbol's number, so the order must match the keypad's keys: 0 types '0', 1
// types '2' and 9 types 'A'. There are 32 symbols, which is why the step takes 0 to 31; 1, I, L
// and O are not among them.
constexpr char kSymbols[] = "023456789ABCDEFGHJKMNPQRSTUVWXYZ";
}

const StepDef SaveCodeManager::kSteps[] = {
    Step("SaveCodePanelOn", &SaveCodeManager::SaveCodePanelOn),
    Step("SaveCodePanelOff", &SaveCodeManager::SaveCodePanelOff),
    Step("EnterCodePanelOn", &SaveCodeManager::EnterCodePanelOn),
    Step("EnterCodePanelOff", &SaveCodeManager::EnterCodePanelOff),
    Step("TypeSymbol", &SaveCodeManager::TypeSymbol, 0, 31),
    Step("DeleteSymbol", &SaveCodeManager::DeleteSymbol),
    Step("SubmitCode", &SaveCodeManager::SubmitCode),
    Step("ConfirmCode", &SaveCodeManager::ConfirmCode),
    Step("ConfirmPanelOff", &SaveCodeManager::ConfirmPanelOff),
};
std::span<const StepDef> SaveCodeManager::Steps() const { return kSteps; }

void SaveCodeManager::Fields(FieldVisitor& v) {
  v.Field("menupanel", menupanel, kRequired);
  v.Field("savecodepanel", savecodepanel, kRequired);
  v.Field("savecodetext", savecodetext, kRequired);
  v.Field("entercodepanel", entercodepanel, kRequired);
  v.Field("entercodetext", entercodetext, kRequired);
  v.Field("confirmpanel", confirmpanel, kRequired);
  v.Field("refusedshort", refusedshort, kRequired);
  v.Field("refuseddamaged", refuseddamaged, kRequired);
  v.Field("refusedversion", refusedversion, kRequired);
}

std::string SaveCodeManager::Layout(const std::string& symbols) {
  std::string out;
  for (size_t i = 0; i < symbols.size(); ++i) {
    // Every multiple of 16 is also one of 4, so the line break must be tested first. With 20
    // symbols dashes come before indexes 4, 8 and 12 and a line break before 16.
    if (i > 0 && i % 16 == 0)
      out += '\n';
    else if (i > 0 && i % 4 == 0)
      out += '-';
    out += symbols[i];
  }
  return out;
}

void SaveCodeManager::SaveCodePanelOn() {
  std::string symbols;
  // Encode's own dashes are dropped because Layout counts symbols and puts in its own.
  for (char c : savecode::Encode(*services().store))
    if (c != '-') symbols += c;
  savecodetext->text = Layout(symbols);
  menupanel->SetActive(false);
  savecodepanel->SetActive(true);
}

void SaveCodeManager::SaveCodePanelOff() {
  savecodepanel->SetActive(false);
  menupanel->SetActive(true);
}

void SaveCodeManager::EnterCodePanelOn() {
  m_typed.clear();
  ShowTyped();
  HideRefusals();
  confirmpanel->SetActive(false);
  menupanel->SetActive(false);
  entercodepanel->SetActive(true);
}

void SaveCodeManager::EnterCodePanelOff() {
  confirmpanel->SetActive(false);
  entercodepanel->SetActive(false);
  menupanel->SetActive(true);
}

void SaveCodeManager::TypeSymbol(int symbol) {
  // At the limit a key does nothing, and a refusal on screen stays.
  if (m_typed.size() >= kMaxSymbols) return;
  m_typed += kSymbols[symbol];
  HideRefusals();
  ShowTyped();
}

void SaveCodeManager::DeleteSymbol() {
  if (!m_typed.empty()) m_typed.pop_back();
  HideRefusals();
  ShowTyped();
}

void SaveCodeManager::SubmitCode() {
  std::vector<savecode::Entry> entries;
  std::string error;
  HideRefusals();
  switch (savecode::Decode(m_typed, entries, error)) {
    case savecode::Refusal::None:
      confirmpanel->SetActive(true);
      return;
    case savecode::Refusal::Empty:
      return;  // nothing typed yet: nothing to say
    case savecode::Refusal::Short:
      refusedshort->SetActive(true);
      break;
    case savecode::Refusal::Version:
      refusedversion->SetActive(true);
      break;
    case savecode::Refusal::Character:  // the keypad types only code characters
    case savecode::Refusal::Damaged:
      refuseddamaged->SetActive(true);
      break;
  }
  if (services().trace) services().trace("save code refused: " + error);
}

void SaveCodeManager::ConfirmCode() {
  std::vector<savecode::Entry> entries;
  std::string error;
  // The entries SubmitCode decoded were not kept. The store is touched only after this second
  // decoding succeeds.
  if (savecode::Decode(m_typed, entries, error) != savecode::Refusal::None) return;
  savecode::Apply(*services().store, entries);
  // The title again, as after the menu's way back: Continue plays the restored game.
  scene().RequestReload(scene().name());
}

void SaveCodeManager::ConfirmPanelOff() { confirmpanel->SetActive(false); }

void SaveCodeManager::ShowTyped() {
  // The field has room for four lines: a longer code keeps its last lines in sight, where
  // the next symbol goes, under a line that says more came before.
  constexpr size_t kLine = 16, kLines = 4;
  if (m_typed.size() <= kLine * kLines) {
    entercodetext->text = Layout(m_typed);
    return;
  }
  // One line goes to the dots, leaving three for the code. With 65 symbols the last sits on line
  // index 4, so (4 - 2) * 16 = 32 are skipped and 33 remain on three lines. The - 1 keeps a full
  // last line from counting as the start of another: 80 symbols also skip 32.
  const size_t skip = ((m_typed.size() - 1) / kLine - (kLines - 2)) * kLine;
  entercodetext->text = "...\n" + Layout(m_typed.substr(skip));
}

void SaveCodeManager::HideRefusals() {
  for (SceneObject* o : {refusedshort, refuseddamaged, refusedversion}) o->SetActive(false);
}

}  // namespace ts
