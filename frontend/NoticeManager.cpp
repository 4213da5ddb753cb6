/*
 * Update moves new notices from the store into a waiting list and shows them in order, each until
 * its time runs out. While m_left is above zero a line is on screen and the rest wait.
 */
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
    for (StoreNotice n : store->TakeNotices()) m_waiting.Add(n);
  // When the time runs out the line is hidden and the next one may appear in the same Update, so
  // there is no empty frame between two notices.
  if (m_left > 0) {
    m_left -= services().deltaTime;
    if (m_left > 0) return;
    notice->SetActive(false);
  }
  if (m_waiting.empty()) return;
  m_shown = m_waiting.kinds[0];
  noticetext->text = TextOf(m_shown);
  for (int k = 1; k < m_waiting.count; ++k) m_waiting.kinds[k - 1] = m_waiting.kinds[k];
  --m_waiting.count;
  notice->SetActive(true);
  m_left = showtime;
}

void NoticeManager::TextsChanged() {
  // Waiting notices need nothing here, since their text is looked up when they are shown.
  if (m_left > 0) noticetext->text = TextOf(m_shown);
}

}  // namespace ts
