#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Store.h"

namespace ts {

class SceneObject;
class UIElement;

// Tells the player, in the game, what happened to the save: set aside, not kept, saving
// again, owned by another copy of the game. One short line at a time over the top of the
// screen, for `showtime` seconds each; it never takes a touch.
class NoticeManager : public Behaviour {
 public:
  static constexpr const char* kTypeName = "NoticeManager";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;
  void Update() override;
  void TextsChanged() override;

  SceneObject* notice = nullptr;
  UIElement* noticetext = nullptr;
  std::string setasidetext;
  std::string notkepttext;
  std::string recoveredtext;
  std::string inusetext;
  float showtime = 6;

 private:
  const std::string& TextOf(StoreNotice n) const;

  StoreNotices m_waiting;
  float m_left = 0;
  StoreNotice m_shown = StoreNotice::InUse;  // while m_left > 0
};

}  // namespace ts
