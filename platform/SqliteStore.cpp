#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace ts {
namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
// Every statement is a fixed text; the only data, keys and values, go in as parameters.
// Marks the file as this game's save ("TSS1"), so another program's database is not
// taken for one.
constexpr const char* kApplicationId = "1414746929";
constexpr const char* kSetApplicationId = "PRAGMA application_id=1414746929";
// One file system block: a frame's commit appends about one block to the log and syncs
// it, close to the cost of a bare block write and sync (smaller pages measured no faster).
constexpr const char* kSetPageSize = "PRAGMA page_size=4096";
// Pages in the log before they are copied back into the database file. A frame rewrites
// the same few pages, so a copy is cheap, and the log stays under half a megabyte.
constexpr const char* kSetAutoCheckpoint = "PRAGMA wal_autocheckpoint=100";
// While saving fails, how many frames pass between attempts to write again.
constexpr int kRetryFrames = 60;
// The table as SQLite records it; the schema check compares against it. It is made with
// "IF NOT EXISTS", which SQLite leaves out of the recorded text, so that two games
// creating the same new file cannot fail on each other.
constexpr const char* kTableSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
// How long a statement waits for another connection's lock before it gives up.
constexpr int kBusyMs = 2000;

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement and collects the first column of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool StepReset(sqlite3_stmt* st) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A log that holds frames: an empty one (left by an open that failed on a full disk)
// has nothing to add to the file.
bool HoldsLog(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// Judges a file before SQLite opens it: true when it is empty, missing or starts like a
// database. Opened without blocking, so a FIFO put there cannot hang the game.
bool LooksLikeDatabase(const std::string& path, std::string& why, bool& readable) {
  readable = true;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    readable = errno == ENOENT;
    if (!readable) why = std::strerror(errno);
    return readable;
  }
  char header[100];
  ssize_t n = read(fd, header, sizeof header);
  int err = errno;
  close(fd);
  if (n < 0) {
    why = std::strerror(err);
    readable = false;
    return false;
  }
  if (n != 0 && (n != static_cast<ssize_t>(sizeof header) ||
                 std::memcmp(header, "SQLite format 3", 16) != 0)) {
    why = "not an SQLite database";
    return false;
  }
  return true;
}

// A file URI for `path` that SQLite opens read-only and without its shared-memory file,
// for a save in a folder where that file cannot be made.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Renames without ever replacing a file that is already there. Returns 0 or an errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system that cannot: a hard link fails on an existing name just the same.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

const char* Describe(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "nothing (NULL)";
  }
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Reporter report)
    : m_path(std::move(path)), m_report(std::move(report)) {
  if (!m_report) m_report = [](std::string_view) {};
  Open();
}

SqliteStore::~SqliteStore() {
  if (m_db) {
    if (m_failed) {
      Flush();
    } else if (m_inTransaction && !Commit()) {
      Fail("the last frame's values");
    }
  }
  Close();
  if (m_lockFd >= 0) close(m_lockFd);
}

void SqliteStore::Open() {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(m_path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);

  // A folder, a device or a FIFO at the save's place is nothing to open, wait on or move.
  struct stat st;
  if (stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    m_report("the save path " + m_path +
             " is not a regular file; it is left as it is and the game goes on without saving");
    Notify(StoreNotice::NotKept);
    return;
  }

  std::string why;
  if (!Lock()) {
    LoadReadOnly(why);
    m_report("the save file " + m_path +
             " is in use by another copy of the game; this one plays without saving");
    Notify(StoreNotice::InUse);
    return;
  }

  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    if (SetAside(why)) {
      Notify(StoreNotice::SetAside);
      if (!Exists(m_path) && !Exists(m_path + "-wal")) result = TryOpen(why);
    } else {
      Notify(StoreNotice::NotKept);
    }
  }
  if (result == OpenResult::Unavailable) {
    std::string readWhy;
    if (LoadReadOnly(readWhy))
      m_report("the save file " + m_path + " can be read but not written (" + why +
               "); it was loaded, but progress made now will not be kept");
    else
      m_report("could not open the save file " + m_path + " (" + why +
               "); the game goes on, but nothing it saves will outlast it");
    Notify(StoreNotice::NotKept);
  }
}

bool SqliteStore::Lock() {
  // The lock lives in a file of its own beside the save: it stays put when the save is
  // moved aside or written again, and SQLite's own locks on the save are never touched.
  const std::string lockPath = m_path + ".lock";
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A folder that cannot hold the lock cannot hold a written save either; opening says why.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err != EWOULDBLOCK;
  }
  m_lockFd = fd;
  return true;
}

bool SqliteStore::LoadReadOnly(std::string& why) {
  m_values.clear();
  bool readable = true;
  if (!Exists(m_path)) {
    why = "no save file";
    return false;
  }
  if (!LooksLikeDatabase(m_path, why, readable)) return false;
  // First as usual; where the shared-memory file cannot be made (a read-only folder, a
  // full disk), as an unchanging file, which is only right when no log lies beside it.
  for (bool immutable : {false, true}) {
    if (immutable && HoldsLog(m_path + "-wal")) break;
    std::string uri = immutable ? ImmutableUri(m_path) : m_path;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(uri.c_str(), &m_db, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(m_db, 1);
      sqlite3_busy_timeout(m_db, kBusyMs);
      bool damaged = false, isNew = false;
      bool ok = CheckFile(why, damaged, isNew) && (isNew || LoadRows(why, damaged));
      Close();
      if (ok) return true;
      m_values.clear();
      if (damaged) return false;
    } else {
      why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
      Close();
    }
  }
  return false;
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& why) {
  m_values.clear();
  // A file that does not even start like a database is judged before SQLite opens it:
  // SQLite would otherwise take up a log lying beside it and rebuild its index file.
  bool readable = true;
  if (!LooksLikeDatabase(m_path, why, readable))
    return readable ? OpenResult::Damaged : OpenResult::Unavailable;
  int rc =
      sqlite3_open_v2(m_path.c_str(), &m_db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    Close();
    return OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(m_db, 1);
  // Until the file has passed its checks, closing it must not copy the log into it.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(m_db, kBusyMs);

  bool damaged = false;
  if (CheckAndPrepare(why, damaged)) {
    // SQLite quietly opens a write-protected file for reading only.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
      why = "the file is write-protected";
      Close();
      m_values.clear();
      return OpenResult::Unavailable;
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
  }
  Close();
  m_values.clear();
  return damaged ? OpenResult::Damaged : OpenResult::Unavailable;
}

bool SqliteStore::CheckFile(std::string& why, bool& damaged, bool& isNew) {
  auto failed = [&](int rc) {
    why = sqlite3_errmsg(m_db);
    damaged = IsDamage(rc);
    return false;
  };

  std::vector<std::string> rows;
  int rc = QueryColumn(m_db, "PRAGMA quick_check", rows);
  if (rc != SQLITE_OK) return failed(rc);
  if (rows.empty() || rows[0] != "ok") {
    why = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
    damaged = true;
    return false;
  }
  return CheckSchema(why, damaged, isNew);
}

bool SqliteStore::CheckSchema(std::string& why, bool& damaged, bool& isNew) {
  std::vector<std::string> appId, schema;
  int rc = QueryColumn(m_db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK)
    rc = QueryColumn(m_db, "SELECT type || ' ' || name || ': ' || sql FROM sqlite_master",
                     schema);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(m_db);
    damaged = IsDamage(rc);
    return false;
  }
  isNew = schema.empty() && (appId.empty() || appId[0] == "0");
  if (isNew) return true;
  if (appId.empty() || appId[0] != kApplicationId) {
    why = "not a save file of this game (application id " +
          (appId.empty() ? std::string("missing") : appId[0]) + ")";
    damaged = true;
    return false;
  }
  if (schema.size() != 1 || schema[0] != std::string("table kv: ") + kTableSql) {
    why = "unexpected tables";
    damaged = true;
    return false;
  }
  return true;
}

bool SqliteStore::CheckAndPrepare(std::string& why, bool& damaged) {
  auto failed = [&](int rc) {
    why = sqlite3_errmsg(m_db);
    damaged = IsDamage(rc);
    return false;
  };

  bool isNew = false;
  if (!CheckFile(why, damaged, isNew)) return false;
  int rc;
  if (isNew && (rc = Exec(m_db, kSetPageSize)) != SQLITE_OK) return failed(rc);
  if ((rc = Exec(m_db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return failed(rc);
  if ((rc = Exec(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc);
  if ((rc = Exec(m_db, kSetAutoCheckpoint)) != SQLITE_OK) return failed(rc);
  if (isNew) {
    // Another game may have made the file between the check and here: look again under
    // the write lock, and make the table only when it is still missing.
    if ((rc = Exec(m_db, "BEGIN IMMEDIATE")) != SQLITE_OK) return failed(rc);
    bool stillNew = false;
    bool ok = CheckSchema(why, damaged, stillNew);
    if (ok && stillNew) {
      for (const char* sql : {kSetApplicationId, kCreateTable}) {
        if ((rc = Exec(m_db, sql)) != SQLITE_OK) {
          ok = failed(rc);
          break;
        }
      }
    }
    if (ok && (rc = Exec(m_db, "COMMIT")) != SQLITE_OK) ok = failed(rc);
    if (!ok) {
      Exec(m_db, "ROLLBACK");
      return false;
    }
  }

  struct Statement {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Statement statements[] = {
      {&m_begin, "BEGIN IMMEDIATE"},
      {&m_commit, "COMMIT"},
      {&m_rollback, "ROLLBACK"},
      {&m_upsert, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
      {&m_deleteAll, "DELETE FROM kv"},
  };
  for (const Statement& s : statements) {
    rc = sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
  }
  return LoadRows(why, damaged);
}

bool SqliteStore::LoadRows(std::string& why, bool& damaged) {
  // Rows are told about only once the whole file has been accepted.
  std::vector<std::string> problems;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(m_db);
    damaged = IsDamage(rc);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
      problems.push_back(m_path + ": a saved row whose key is " +
                         Describe(sqlite3_column_type(st, 0)) + " was skipped");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    sqlite3_column_bytes(st, 0));
    int valueType = sqlite3_column_type(st, 2);
    std::string problem;
    Value v;
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
      problem = std::string("a type tag that is ") + Describe(sqlite3_column_type(st, 1));
    } else if (int64_t tag = sqlite3_column_int64(st, 1); tag == kTypeInt) {
      int64_t i = sqlite3_column_int64(st, 2);
      if (valueType != SQLITE_INTEGER) {
        problem = std::string(Describe(valueType)) + " where an integer belongs";
      } else if (i < INT32_MIN || i > INT32_MAX) {
        problem = "the integer " + std::to_string(i) + ", outside 32 bits";
      } else {
        v = Value{false, static_cast<int32_t>(i), 0};
      }
    } else if (tag == kTypeFloat) {
      double d = sqlite3_column_double(st, 2);
      if (valueType != SQLITE_FLOAT) {
        problem = std::string(Describe(valueType)) + " where a float belongs";
      } else if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", d);
        problem = std::string("the number ") + number + ", outside the range of a float";
      } else {
        v = Value{true, 0, static_cast<float>(d)};
      }
    } else {
      problem = "an unknown type tag " + std::to_string(tag);
    }
    if (problem.empty()) {
      m_values[key] = v;
    } else {
      problems.push_back(m_path + ": saved key '" + key + "' holds " + problem +
                         "; it reads as missing");
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(m_db);
    damaged = IsDamage(rc);
    return false;
  }
  for (const std::string& p : problems) m_report(p);
  return true;
}

bool SqliteStore::SetAside(const std::string& why) {
  const std::string base = m_path + ".damaged-" + Timestamp();
  for (int n = 1; n < 1000; ++n) {
    std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    if (Exists(target) || Exists(target + "-wal") || Exists(target + "-shm")) continue;
    int err = RenameNoReplace(m_path, target);
    if (err == EEXIST) continue;
    if (err != 0) {
      m_report("the save file " + m_path + " is damaged (" + why +
               ") and could not be moved aside (" + std::strerror(err) +
               "); it is left as it is and the game goes on without saving");
      return false;
    }
    std::string companions;
    for (const char* suffix : {"-wal", "-shm"}) {
      if (!Exists(m_path + suffix)) continue;
      err = RenameNoReplace(m_path + suffix, target + suffix);
      if (err != 0)
        companions +=
            std::string(", but its ") + suffix + " file stayed (" + std::strerror(err) + ")";
    }
    m_report("the save file " + m_path + " is damaged (" + why + "); it was moved to " + target +
             companions + " and the game starts with an empty save");
    return true;
  }
  m_report("the save file " + m_path + " is damaged (" + why +
           ") and no free name was found to move it to; it is left as it is and the game goes "
           "on without saving");
  return false;
}

void SqliteStore::Close() {
  for (sqlite3_stmt** st : {&m_begin, &m_commit, &m_rollback, &m_upsert, &m_deleteAll}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_inTransaction = false;
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
  Write(key, Value{false, value, 0});
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  Write(key, Value{true, 0, value});
}

int32_t SqliteStore::GetInt(const std::string& key) {
  auto it = m_values.find(key);
  return it != m_values.end() && !it->second.isFloat ? it->second.i : 0;
}

float SqliteStore::GetFloat(const std::string& key) {
  auto it = m_values.find(key);
  return it != m_values.end() && it->second.isFloat ? it->second.f : 0.0f;
}

bool SqliteStore::HasKey(const std::string& key) { return m_values.count(key) != 0; }

void SqliteStore::DeleteAll() {
  m_values.clear();
  if (!m_db) return;
  m_dirty.clear();
  m_erased = true;
  if (m_failed) return;
  if (!Begin() || !StepReset(m_deleteAll)) Fail("the erase of every key");
}

void SqliteStore::Write(const std::string& key, const Value& value) {
  m_values[key] = value;
  if (!m_db) return;
  m_dirty.insert(key);
  if (m_failed) return;
  if (!Begin() || !Upsert(key, value)) Fail("'" + key + "'");
}

bool SqliteStore::Begin() {
  if (m_inTransaction) return true;
  if (!StepReset(m_begin)) return false;
  m_inTransaction = true;
  return true;
}

bool SqliteStore::Upsert(const std::string& key, const Value& value) {
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (value.isFloat) {
    sqlite3_bind_int(m_upsert, 2, kTypeFloat);
    sqlite3_bind_double(m_upsert, 3, value.f);
  } else {
    sqlite3_bind_int(m_upsert, 2, kTypeInt);
    sqlite3_bind_int(m_upsert, 3, value.i);
  }
  bool ok = StepReset(m_upsert);
  sqlite3_clear_bindings(m_upsert);
  return ok;
}

bool SqliteStore::Moved() {
  int moved = 0;
  if (m_db) sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  return moved != 0;
}

bool SqliteStore::Commit() {
  // Writes into a file that was removed or replaced under us would reach no one.
  if (Moved()) return false;
  if (!StepReset(m_commit)) return false;
  m_inTransaction = false;
  m_dirty.clear();
  m_erased = false;
  return true;
}

void SqliteStore::EndFrame() {
  if (!m_db) return;
  if (m_failed) {
    if (--m_retryIn <= 0) Flush();
    return;
  }
  if (m_inTransaction && !Commit()) Fail("this frame's values");
}

bool SqliteStore::Flush() {
  bool ok = Begin() && (!m_erased || StepReset(m_deleteAll));
  for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
    auto v = m_values.find(*it);
    if (v != m_values.end()) ok = Upsert(v->first, v->second);
  }
  if (ok && Commit()) {
    m_failed = false;
    m_report(m_path + ": saving works again");
    Notify(StoreNotice::Recovered);
    return true;
  }
  Fail("the values kept in memory");
  return false;
}

bool SqliteStore::Rebuild(std::string& why) {
  if (!sqlite3_get_autocommit(m_db)) StepReset(m_rollback);
  Close();
  if (Exists(m_path)) {
    why = "another file now stands at its place, which is left as it is";
    return false;
  }
  // Every value is in memory, so the whole save can be written again from it.
  auto values = std::move(m_values);
  OpenResult opened = TryOpen(why);
  m_values = std::move(values);
  if (opened != OpenResult::Ok) {
    Close();
    return false;
  }
  bool ok = Begin() && StepReset(m_deleteAll);
  for (auto it = m_values.begin(); ok && it != m_values.end(); ++it)
    ok = Upsert(it->first, it->second);
  if (!ok || !Commit()) {
    why = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) StepReset(m_rollback);
    Close();
    return false;
  }
  m_failed = false;
  m_report("the save file " + m_path +
           " was moved or removed while the game ran; it was written again in its place "
           "from the game's memory");
  Notify(StoreNotice::Recovered);
  return true;
}

void SqliteStore::Fail(const std::string& what) {
  std::string reason;
  if (Moved()) {
    std::string why;
    if (Rebuild(why)) return;
    reason = "the file was moved or removed, and writing it again failed: " + why;
  } else {
    reason = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) StepReset(m_rollback);
  }
  m_inTransaction = false;
  m_retryIn = kRetryFrames;
  if (!m_failed) {
    m_report("could not save " + what + " to " + m_path + " (" + reason +
             "); the game goes on with its values in memory, which are lost when it closes "
             "unless saving works again");
    Notify(StoreNotice::NotKept);
  }
  m_failed = true;
}

}  // namespace ts
