#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace ts {

class SceneObject;
class UIElement;

// The memory list: fifteen thumbnails of clue pictures the player has seen, one shown
// large, and seventeen hint flags. It fills itself: the first time one of its entries'
// trigger objects is shown, that entry's picture is remembered. Stands alone; nothing else
// calls it.
class MemoryManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "MemoryManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  static constexpr int kSlots = 15;
  static constexpr int kFlags = 17;
  static constexpr int kPictures = 16;
  static constexpr int kDragonPaper = 15;
  static constexpr int kEmptySaved = 100;  // what an empty slot is saved as

  void Awake() override;
  void Start() override;
  void Update() override;

  template <int N>
  void MemoryHold() {
    Hold(N);
  }
  void PushRememberButton();
  void CloseRemember();
  void Save();
  void Load();

  SceneObject* memorybutton = nullptr;
  SceneObject* dragonmemorybutton = nullptr;
  SceneObject* rememberbutton = nullptr;
  SceneObject* memorylist = nullptr;
  SceneObject* dragonhintimage = nullptr;
  SceneObject* camerabigimage = nullptr;
  std::array<bool, kFlags> hintflags{};  // by flag number; the scene names each
  Picture* none = nullptr;
  std::array<Picture*, kPictures> pictures{};  // the memory picture table's entries
  UIElement* bigimage = nullptr;
  // What fills the list: the first frame triggers[i] is shown, rememberpictures[i] goes into
  // the first empty slot and flag rememberflags[i] (-1 for none) is set, then it is saved.
  std::vector<SceneObject*> remembertriggers;
  std::vector<Picture*> rememberpictures;
  std::vector<int> rememberflags;
  // The list is restored from the store the first frame this object is shown (the game
  // entered, new or continued).
  SceneObject* restorewhen = nullptr;

  const std::vector<UIElement*>& memoryimages() const { return m_memoryimages; }
  // The picture table's index of `p`, else -1.
  int IndexOf(const Picture* p) const;

 private:
  void Hold(int slot);
  void ResetHold();
  void Present(int k);
  void RememberSeen();

  std::vector<Picture*> m_textures;
  std::vector<SceneObject*> m_memorys = std::vector<SceneObject*>(kSlots, nullptr);
  std::vector<UIElement*> m_memoryimages = std::vector<UIElement*>(kSlots, nullptr);
  std::vector<SceneObject*> m_memoryholds = std::vector<SceneObject*>(kSlots, nullptr);
  std::array<bool, kFlags> m_flags{};
  std::vector<int> m_savenums = std::vector<int>(kFlags, 0);
  bool m_restored = false;
};

}  // namespace ts
