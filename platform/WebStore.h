#pragma once

#include <memory>

#include "platform/RecordStore.h"

namespace ts {

// Messages go to the browser console, where a player's bug report will find them.
struct ConsoleReport {
  void operator()(std::string_view message) const;
};

// The web build's saved-value store: one record in the browser's localStorage, read at
// start and rewritten at the end of each frame that changed it. Also asks the browser,
// once, to keep the site's storage when space runs low. Web build only.
class WebStore : public RecordStore {
 public:
  explicit WebStore(Reporter report = ReportToConsole, std::string key = kDefaultKey);
  ~WebStore() override;

  static constexpr ConsoleReport ReportToConsole{};

 private:
  WebStore(std::unique_ptr<RecordSlots> slots, Reporter report, std::string key);
  std::unique_ptr<RecordSlots> m_ownedSlots;
};

}  // namespace ts
