#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace ts {

class SceneObject;
class UIElement;

// The menu's save code: shows the saved game as a code to write down, and takes a code
// typed on its keypad, which replaces the saved game after a confirmation and returns to
// the title, where Continue plays it. A refused code shows why and changes nothing.
class SaveCodeManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "SaveCodeManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  void SaveCodePanelOn();
  void SaveCodePanelOff();
  void EnterCodePanelOn();
  void EnterCodePanelOff();
  void TypeSymbol(int symbol);  // 0..31, the keypad's keys in the code's alphabet order
  void DeleteSymbol();
  void SubmitCode();
  void ConfirmCode();
  void ConfirmPanelOff();

  SceneObject* menupanel = nullptr;  // set aside while a code panel is open
  SceneObject* savecodepanel = nullptr;
  UIElement* savecodetext = nullptr;
  SceneObject* entercodepanel = nullptr;
  UIElement* entercodetext = nullptr;
  SceneObject* confirmpanel = nullptr;
  // One message each, shown under the typed code when it is refused.
  SceneObject* refusedshort = nullptr;
  SceneObject* refuseddamaged = nullptr;
  SceneObject* refusedversion = nullptr;

  // The longest code a player may type: well over any saved game's (halfway through the
  // game about 90 symbols, every key of the table held about 120).
  static constexpr size_t kMaxSymbols = 240;
  // The code as shown: groups of four, four groups a line.
  static std::string Layout(const std::string& symbols);

 private:
  void ShowTyped();
  void HideRefusals();

  std::string m_typed;  // the symbols typed so far, without dashes
};

}  // namespace ts
