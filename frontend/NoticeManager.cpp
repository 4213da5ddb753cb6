#include "frontend/NoticeManager.h"

#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace ts {

void NoticeManager::Fields(FieldVisitor& v) {
  v.Field("notice", notice, kRequired);
  v.Field("noticetext", noticetext, kRequired);
  v.Field("setasidetext", setasidetext, kRequired);
  v.Field("notkepttext", notkepttext, kRequired);
  v.Field("recoveredtext", recoveredtext, kRequired);
  v.Field("inusetext", inusetext, kRequired);
  v.Field("showtime", showtime);
}

const std::string& NoticeManager::TextOf(StoreNotice n) const {
  switch (n) {
    case StoreNotice::SetAside:
      return setasidetext;
    case StoreNotice::NotKept:
      return notkepttext;
    case StoreNotice::Recovered:
      return recoveredtext;
    case StoreNotice::InUse:
      break;
  }
  return inusetext;
}

void NoticeManager::Update() {
  if (Store* store = services().store)
    for (StoreNotice n : store->TakeNotices()) m_waiting.push_back(n);
  if (m_left > 0) {
    m_left -= services().deltaTime;
    if (m_left > 0) return;
    notice->SetActive(false);
  }
  if (m_waiting.empty()) return;
  noticetext->text = TextOf(m_waiting.front());
  m_waiting.pop_front();
  notice->SetActive(true);
  m_left = showtime;
}

}  // namespace ts
