/*
 * Picks a memory or SQLite store from the options and traces writes to a store. Both open
 * functions share one test, so game and settings get the same kind. Tracing forwards a write
 * before reporting it, and a flag links writes to the frame end's commit line.
 */
#include "app/core/Stores.h"

#include <filesystem>
#include <sstream>

#include "platform/SqliteStore.h"

namespace ts {

bool UsesMemoryStore(const AppOptions& options) {
  // A script given a store path still uses that file.
  return options.store == "memory" || (options.store.empty() && !options.script.empty());
}

std::unique_ptr<Store> OpenStore(const AppOptions& options, Reporter report) {
  if (UsesMemoryStore(options)) return std::make_unique<MemoryStore>();
  std::string path = options.store.empty() ? DefaultSavePath() : options.store;
  return std::make_unique<SqliteStore>(path, std::move(report));
}

std::unique_ptr<Store> OpenSettingsStore(const AppOptions& options, Reporter report) {
  if (UsesMemoryStore(options)) return std::make_unique<MemoryStore>();
  std::filesystem::path save = options.store.empty() ? DefaultSavePath() : options.store;
  // For saves/a.db this gives saves/settings.sqlite3; a bare a.db has an empty parent, giving the
  // working directory.
  return std::make_unique<SqliteStore>((save.parent_path() / "settings.sqlite3").string(),
                                       std::move(report));
}

void TracingStore::SetInt(const std::string& key, int32_t value) {
  m_inner->SetInt(key, value);
  m_wrote = true;
  m_trace("store int " + key + " " + std::to_string(value));
}

void TracingStore::SetFloat(const std::string& key, float value) {
  m_inner->SetFloat(key, value);
  m_wrote = true;
  std::ostringstream s;
  s << "store float " << key << " " << value;
  m_trace(s.str());
}

void TracingStore::DeleteAll() {
  m_inner->DeleteAll();
  m_wrote = true;
  m_trace("store clear");
}

void TracingStore::EndFrame() {
  m_inner->EndFrame();
  // Only a file's commit is worth telling; a store that failed keeps its frame for a retry.
  auto* file = dynamic_cast<SqliteStore*>(m_inner);
  // The flag outlives a frame that is not saving, so writes over two such frames and a good third
  // share one commit number.
  if (!m_wrote || !file || !file->saving()) return;
  m_wrote = false;
  m_trace("store commit " + std::to_string(++m_commits));
}

}  // namespace ts
