#pragma once

#include <vector>

#include "core/GameManager.h"

namespace ts {

// The four books: their texts paged by taps, the read flags, and the item book that stands
// too high until gravity brings it down.
class BookManager : public SavedManager {
 public:
  static constexpr const char* kTypeName = "BookManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  static const StepDef kSteps[];
  std::span<const StepDef> Steps() const override;

  enum Book { kItemBook, kChaosHintBook, kTreasureHintBook, kMemoryBook, kBookCount };

  void Awake() override;
  void Update() override;
  void Load() override;
  void TouchBook(int booktype, bool itembookup, bool gravitymagic);

  SceneObject* itembook = nullptr;
  SceneObject* itembooktext = nullptr;
  SceneObject* itembooktextbackbutton = nullptr;
  SceneObject* notreadtext = nullptr;
  SceneObject* chaoshinttext = nullptr;
  SceneObject* chaoshintbooktextbackbutton = nullptr;
  SceneObject* treasurehinttext = nullptr;
  SceneObject* memorytext = nullptr;
  SceneObject* memorytextbackbutton = nullptr;
  std::vector<SceneObject*> itembookpages;
  std::vector<SceneObject*> chaoshintbookpages;
  std::vector<SceneObject*> memorybookpages;
  GameManager* gamemanager = nullptr;
  int itembookread = 0;
  int chaosbookread = 0;
  int treasurebookread = 0;

 private:
  void ItemBookDown();

  int m_itembookstep = 0;
};

}  // namespace ts
