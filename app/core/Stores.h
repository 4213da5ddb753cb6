#pragma once

#include <memory>
#include <string>

#include "app/core/AppOptions.h"
#include "platform/Callback.h"
#include "platform/Store.h"

namespace ts {

// The store the options ask for: "memory", a file path, or (empty) the user's save file
// when playing and memory when running a script.
std::unique_ptr<Store> OpenStore(const AppOptions& options, Reporter report = ReportToStderr);
bool UsesMemoryStore(const AppOptions& options);
// The player's settings: in memory beside a memory store, else `settings.sqlite3` in the
// save file's folder, so that erasing the saved game never erases them.
std::unique_ptr<Store> OpenSettingsStore(const AppOptions& options, Reporter report = ReportToStderr);

// Passes everything to another store and reports each write on a trace line. Over a save
// file it also reports each frame's commit once it is durable ("store commit N", N counting
// from 1 in this run), so a test that kills the game knows what the file must hold.
class TracingStore : public Store {
 public:
  TracingStore(Store& inner, Callback<void(const std::string&)> trace)
      : m_inner(&inner), m_trace(std::move(trace)) {}
  void SetInner(Store& inner) { m_inner = &inner; }

  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  int32_t GetInt(const std::string& key) override { return m_inner->GetInt(key); }
  float GetFloat(const std::string& key) override { return m_inner->GetFloat(key); }
  bool HasKey(const std::string& key) override { return m_inner->HasKey(key); }
  void DeleteAll() override;
  void EndFrame() override;
  StoreNotices TakeNotices() override { return m_inner->TakeNotices(); }

 private:
  Store* m_inner;
  bool m_wrote = false;  // since the last commit
  long m_commits = 0;
  Callback<void(const std::string&)> m_trace;
};

}  // namespace ts
