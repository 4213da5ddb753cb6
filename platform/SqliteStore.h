#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

// The desktop save file: one SQLite database in WAL mode with synchronous=FULL.
//
// The first write of a frame opens a transaction and `EndFrame` commits it, so a frame's
// writes become durable together, with one sync, once the frame ends; the destructor
// commits too. Every value is also held in memory: reads never touch the disk, they see
// the frame's own writes, and when the disk fails the game goes on with what it has.
//
// Outside data is never trusted and never destroyed: a file that is not a valid save is
// moved aside under a fresh name and the game starts empty; a row that holds something
// the game never writes reads as missing and stays in the file until the game writes
// that key. Both are told through the Reporter, naming the file, and as a StoreNotice.
//
// One game owns a save file at a time, by a lock on "<path>.lock" held for the store's
// life; a second game reads the save but writes nothing. A save that can be read but
// not written is loaded the same way. A path that is not a regular file is refused. A
// save moved or removed while the game runs is written again at its path, whole, from
// the values in memory.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(std::string path, Reporter report = ReportToStderr);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  int32_t GetInt(const std::string& key) override;
  float GetFloat(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  void DeleteAll() override;
  void EndFrame() override;

  const std::string& path() const { return m_path; }
  // False while writes only reach memory: the file could not be opened, or saving failed
  // and has not worked again since.
  bool saving() const { return m_db != nullptr && !m_failed; }

 private:
  struct Value {
    bool isFloat = false;
    int32_t i = 0;
    float f = 0;
  };
  enum class OpenResult { Ok, Damaged, Unavailable };

  void Open();
  bool Lock();
  OpenResult TryOpen(std::string& why);
  bool LoadReadOnly(std::string& why);
  bool CheckFile(std::string& why, bool& damaged, bool& isNew);
  bool CheckSchema(std::string& why, bool& damaged, bool& isNew);
  bool CheckAndPrepare(std::string& why, bool& damaged);
  bool LoadRows(std::string& why, bool& damaged);
  bool SetAside(const std::string& why);
  void Close();
  bool Moved();
  bool Rebuild(std::string& why);

  void Write(const std::string& key, const Value& value);
  bool Begin();
  bool Upsert(const std::string& key, const Value& value);
  bool Commit();
  bool Flush();
  void Fail(const std::string& what);

  std::string m_path;
  Reporter m_report;
  int m_lockFd = -1;  // held for the store's life: one game owns a save file at a time
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_begin = nullptr;
  sqlite3_stmt* m_commit = nullptr;
  sqlite3_stmt* m_rollback = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;

  std::unordered_map<std::string, Value> m_values;
  // Keys written since the last successful commit, and whether everything was erased
  // since then: what a retry has to write again after a failure.
  std::unordered_set<std::string> m_dirty;
  bool m_erased = false;
  bool m_inTransaction = false;
  bool m_failed = false;
  int m_retryIn = 0;
};

}  // namespace ts
