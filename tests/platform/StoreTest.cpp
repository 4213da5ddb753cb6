/*
 * Tests the two Store implementations: one table of write-and-read cases runs on MemoryStore and
 * SqliteStore alike, and the other tests put the SQLite file through damage, removal, sharing,
 * missing permissions and failing disks. The fixtures give a test its own temporary folder and a
 * Reports list that collects what the store tells its reporter. Writes reach the file at EndFrame
 * or in the destructor, and an open store owns its file, so a test destroys one store before it
 * reopens the path as the next owner. Tests that need a dying process, a resource limit or lower
 * rights fork a child, which answers through its exit code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/SqliteStore.h"
#include "platform/Store.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with its contents by the destructor. A forked child holds a
// copy of this object, so it must end with _exit: a normal return would delete the folder while
// the parent still uses it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string; afterwards it holds the real path.
    std::string pattern = (fs::temp_directory_path() / "ts-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  std::string File(const std::string& name) const { return (m_path / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_path)) names.push_back(e.path().filename());
    // Directory order is unspecified, so the names are sorted to give a stable list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path m_path;
};

// Reads the whole file without newline translation. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the file's whole content. The temporary stream closes at the end of the statement, so
// the bytes are out before the caller goes on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects a store's messages in order. The reporter captures this, so the Reports object must
// stay in place and outlive the store that uses it, including the store's destructor.
struct Reports {
  std::vector<std::string> messages;
  Reporter reporter() {
    return [this](std::string_view m) { messages.emplace_back(m); };
  }
};

// Takes the pending notices out of the store as a vector that EXPECT_EQ can compare. Taking
// empties them, so a second call returns only what was raised in between.
std::vector<StoreNotice> Notices(Store& store) {
  StoreNotices n = store.TakeNotices();
  return {n.begin(), n.end()};
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Runs statements on a file with SQLite directly, the way someone editing the save would.
void RawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the connection is closed before the
  // assertion, which returns from this function on failure.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns the first column of the first row, or -1 when opening, preparing or stepping fails, so
// that a failure cannot pass for a count.
int RawCount(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int count = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    count = sqlite3_column_int(st, 0);
  // The statement is finalized first because sqlite3_close refuses to close a connection with live
  // statements. Both calls accept the null pointer left by an early failure.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return count;
}

// --- One table of cases, run on both stores -----------------------------------------------

enum class Kind { Memory, Sqlite };

// What one key must answer to HasKey, GetInt and GetFloat. A key holds one type at a time, so the
// getter of the other type is expected to give 0: an int of -1 is written as {key, true, -1, 0}.
struct Expect {
  std::string key;
  bool has;
  int32_t i;
  float f;
};

// One scenario: write runs inside a single frame, then each expected key is read. The name becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct StoreCase {
  const char* name;
  std::function<void(Store&)> write;
  std::vector<Expect> expect;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

const StoreCase kStoreCases[] = {
    {"IntsAndFloats",
     [](Store& s) {
       s.SetInt("Water", 2);
       s.SetInt("Handle", -1);
       s.SetFloat("savecamerarot", 90.0f);
       s.SetFloat("savecamerax", -10.0f);
     },
     {{"Water", true, 2, 0},
      {"Handle", true, -1, 0},
      {"savecamerarot", true, 0, 90.0f},
      {"savecamerax", true, 0, -10.0f}}},
    {"ExtremeValuesKeepEveryBit",
     [](Store& s) {
       // These are compared exactly. One third has no short decimal form and the smallest denormal
       // would turn into 0 if flushed, so a store that rounds or passes through short text fails
       // here.
       s.SetInt("min", INT32_MIN);
       s.SetInt("max", INT32_MAX);
       s.SetFloat("big", FLT_MAX);
       s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
       s.SetFloat("third", 1.0f / 3.0f);
       s.SetFloat("inf", -std::numeric_limits<float>::infinity());
     },
     {{"min", true, INT32_MIN, 0},
      {"max", true, INT32_MAX, 0},
      {"big", true, 0, FLT_MAX},
      {"tiny", true, 0, std::numeric_limits<float>::denorm_min()},
      {"third", true, 0, 1.0f / 3.0f},
      {"inf", true, 0, -std::numeric_limits<float>::infinity()}}},
    {"MissingKeysReadZero", [](Store&) {}, {{"Water", false, 0, 0}, {"", false, 0, 0}}},
    {"OtherTypeReadsZeroButKeyExists",
     [](Store& s) {
       // No conversion between types: the int 1 reads as float 0, not 1.0, while HasKey still says
       // true.
       s.SetInt("BlockUp1", 1);
       s.SetFloat("savecameraz", 10.0f);
     },
     {{"BlockUp1", true, 1, 0}, {"savecameraz", true, 0, 10.0f}}},
    {"LaterWriteReplacesTheType",
     [](Store& s) {
       // k ends as a float, so its int reads 0 and not the old 3. j ends as the int 0, so both
       // getters give 0 and only HasKey shows that it exists.
       s.SetInt("k", 3);
       s.SetFloat("k", 2.5f);
       s.SetFloat("j", 1.5f);
       s.SetInt("j", 0);
     },
     {{"k", true, 0, 2.5f}, {"j", true, 0, 0}}},
    {"KeysAreCaseSensitive",
     [](Store& s) { s.SetInt("Map", 1); },
     {{"Map", true, 1, 0}, {"map", false, 0, 0}, {"MAP", false, 0, 0}}},
    {"DeleteAllErasesEveryKey",
     [](Store& s) {
       // The writes and the delete share one frame, so DeleteAll has to drop values that have not
       // reached the file yet.
       s.SetInt("Water", 1);
       s.SetFloat("savecamerarot", 180.0f);
       s.DeleteAll();
     },
     {{"Water", false, 0, 0}, {"savecamerarot", false, 0, 0}}},
    {"WritesAfterDeleteAllStay",
     [](Store& s) {
       // Order within the frame counts: the delete removes only what came before it, so "new"
       // survives.
       s.SetInt("old", 1);
       s.DeleteAll();
       s.SetInt("new", 2);
     },
     {{"old", false, 0, 0}, {"new", true, 2, 0}}},
    {"KeysAreDataNotSql",
     [](Store& s) {
       // If the key were pasted into a statement, its quote would end the literal and the rest
       // would run as SQL.
       s.SetInt("x'); DROP TABLE kv; --", 7);
       // The explicit length 10 is 3 + 1 + 6 bytes; without it the string would stop at the NUL.
       // The expectation that "nul" is missing catches a store that cuts the key there.
       s.SetInt(std::string("nul\0inside", 10), 8);
       s.SetInt("\xe9\x8d\xb5", 9);
     },
     {{"x'); DROP TABLE kv; --", true, 7, 0},
      {std::string("nul\0inside", 10), true, 8, 0},
      {"nul", false, 0, 0},
      {"\xe9\x8d\xb5", true, 9, 0}}},
};

// Runs each case once per store kind. Make uses the same path in the test's own folder on every
// call, so for SQLite a second Make reopens the first one's file.
class StoreCases : public ::testing::TestWithParam<std::tuple<Kind, StoreCase>> {
 protected:
  std::unique_ptr<Store> Make() {
    if (std::get<0>(GetParam()) == Kind::Memory) return std::make_unique<MemoryStore>();
    return std::make_unique<SqliteStore>(m_dir.File("save.sqlite3"), m_reports.reporter());
  }
  static void Check(Store& s, const std::vector<Expect>& expect, const char* when) {
    for (const Expect& e : expect) {
      // Names the stage and the key in a failure, since the same expectations are checked up to
      // three times per test.
      SCOPED_TRACE(std::string(when) + ", key '" + e.key + "'");
      EXPECT_EQ(s.HasKey(e.key), e.has);
      EXPECT_EQ(s.GetInt(e.key), e.i);
      // Exact equality is intended: a float must come back with the value it was written with, not
      // merely close to it.
      EXPECT_EQ(s.GetFloat(e.key), e.f);
    }
  }

  TempDir m_dir;
  Reports m_reports;
};

TEST_P(StoreCases, ReadsMatchAndSurviveReopen) {
  const StoreCase& c = std::get<1>(GetParam());
  auto store = Make();
  c.write(*store);
  // Before the frame ends: reads see the frame's own writes.
  Check(*store, c.expect, "in the frame");
  store->EndFrame();
  Check(*store, c.expect, "after the frame");
  if (std::get<0>(GetParam()) == Kind::Sqlite) {
    // The old store must go first. In "store = Make()" alone the new one would be built while the
    // old still owned the file, and would open as a second game that does not save.
    store.reset();
    store = Make();
    Check(*store, c.expect, "after reopening");
  }
  // front() is evaluated only when the expectation fails, which is when the list has an element.
  EXPECT_TRUE(m_reports.messages.empty()) << m_reports.messages.front();
}

// Two kinds times nine cases give eighteen tests, with names such as Memory_IntsAndFloats.
INSTANTIATE_TEST_SUITE_P(Stores, StoreCases,
                         ::testing::Combine(::testing::Values(Kind::Memory, Kind::Sqlite),
                                            ::testing::ValuesIn(kStoreCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Kind::Memory ? "Memory_"
                                                                                      : "Sqlite_") +
                                  std::get<1>(info.param).name;
                         });

// --- The SQLite file ------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
 protected:
  // Uses m_path as it stands at the call, so a test can point it elsewhere first and later calls
  // follow.
  std::unique_ptr<SqliteStore> Open() {
    return std::make_unique<SqliteStore>(m_path, m_reports.reporter());
  }
  // Reads `key` through a second, independent connection to the file.
  int32_t ReadFresh(const std::string& key) {
    // The list is separate because a store opened while another owns the file reports that it is
    // in use, which must not reach m_reports. A missing key reads 0, so tests write nonzero values
    // to tell the two apart.
    Reports quiet;
    SqliteStore other(m_path, quiet.reporter());
    return other.GetInt(key);
  }
  // A real save big enough to span many pages, closed so it is all in the main file.
  void MakeBigSave() {
    SqliteStore s(m_path, m_reports.reporter());
    // The keys alone take about 21,000 bytes, more than five pages of 4096, so the cases that cut
    // the file or overwrite page 3 have enough pages to work on. There is no EndFrame: the
    // destructor commits.
    for (int n = 0; n < 400; ++n)
      s.SetInt("a fairly long key so the table spans several pages " + std::to_string(n), n);
  }

  TempDir m_dir;
  // Initialized from m_dir, so it must stay declared after it.
  std::string m_path = m_dir.File("save.sqlite3");
  Reports m_reports;
};

TEST_F(SqliteStoreTest, CreatesTheFileAndItsFolder) {
  m_path = m_dir.File("nested/folder/save.sqlite3");
  // The temporary store dies at the end of this statement, and its destructor commits the write
  // without an EndFrame.
  Open()->SetInt("Water", 1);
  EXPECT_TRUE(fs::exists(m_path));
  EXPECT_EQ(ReadFresh("Water"), 1);
  EXPECT_TRUE(m_reports.messages.empty());
}

TEST_F(SqliteStoreTest, WritesBecomeDurableWhenTheFrameEnds) {
  auto store = Open();
  store->SetInt("Water", 1);
  EXPECT_EQ(ReadFresh("Water"), 0) << "visible to another reader before the frame ended";
  store->EndFrame();
  EXPECT_EQ(ReadFresh("Water"), 1);

  // The frame overwrites, deletes and writes again, but until EndFrame a second reader must still
  // see the last commit whole: Water 1 and no Fall. Afterwards it sees Water gone and Fall 1,
  // never a mix.
  store->SetInt("Water", 2);
  store->DeleteAll();
  store->SetInt("Fall", 1);
  EXPECT_EQ(ReadFresh("Water"), 1);
  EXPECT_EQ(ReadFresh("Fall"), 0);
  store->EndFrame();
  EXPECT_EQ(ReadFresh("Water"), 0);
  EXPECT_EQ(ReadFresh("Fall"), 1);

  // The destructor commits what the last frame wrote.
  store->SetInt("Fall", 2);
  store.reset();
  EXPECT_EQ(ReadFresh("Fall"), 2);
}

TEST_F(SqliteStoreTest, AProcessKilledAfterEndFrameKeepsTheFramesWrites) {
  // A real process end is needed, because destroying the store in this process would commit the
  // open frame.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* store = new SqliteStore(m_path, [](std::string_view) {});
    store->SetInt("Water", 2);
    store->SetFloat("savecamerarot", 270.0f);
    store->EndFrame();
    // Set after the last EndFrame, so this write must be lost while the two before it are kept.
    store->SetInt("Fall", 1);
    _exit(0);  // no destructor, no commit of the frame in progress
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = Open();
  EXPECT_EQ(store->GetInt("Water"), 2);
  EXPECT_EQ(store->GetFloat("savecamerarot"), 270.0f);
  EXPECT_FALSE(store->HasKey("Fall"));
  EXPECT_TRUE(m_reports.messages.empty());
}

// Rows someone put into the file by hand: each reads as missing and is told once.
TEST_F(SqliteStoreTest, WrongTypedRowsReadAsMissingAndAreReportedOnce) {
  struct Row {
    const char* key;
    const char* insert;
  };
  // In the second column 0 marks an int and 1 a float. 4294967296 is 2^32, which cut to 32 bits
  // would quietly become 0; -2147483649 is one below INT32_MIN and would wrap to 2147483647; 1e300
  // is far beyond FLT_MAX.
  const Row bad[] = {
      {"Text", "INSERT INTO kv VALUES('Text', 0, 'hello')"},
      {"Blob", "INSERT INTO kv VALUES('Blob', 0, x'01020304')"},
      {"Null", "INSERT INTO kv VALUES('Null', 0, NULL)"},
      {"TooBig", "INSERT INTO kv VALUES('TooBig', 0, 4294967296)"},
      {"TooSmall", "INSERT INTO kv VALUES('TooSmall', 0, -2147483649)"},
      {"RealAsInt", "INSERT INTO kv VALUES('RealAsInt', 0, 1.5)"},
      {"IntAsFloat", "INSERT INTO kv VALUES('IntAsFloat', 1, 3)"},
      {"TextAsFloat", "INSERT INTO kv VALUES('TextAsFloat', 1, '2.5')"},
      {"HugeFloat", "INSERT INTO kv VALUES('HugeFloat', 1, 1e300)"},
      {"UnknownTag", "INSERT INTO kv VALUES('UnknownTag', 7, 1)"},
      {"TextTag", "INSERT INTO kv VALUES('TextTag', 'int', 1)"},
  };
  {
    // This store creates the table and two healthy rows, and the block closes it before the bad
    // rows are inserted directly.
    auto store = Open();
    store->SetInt("Good", 42);
    store->SetFloat("GoodFloat", 0.5f);
  }
  for (const Row& row : bad) RawExec(m_path, row.insert);

  auto store = Open();
  EXPECT_EQ(store->GetInt("Good"), 42);
  EXPECT_EQ(store->GetFloat("GoodFloat"), 0.5f);
  // The eleven reports are in before any of the bad keys has been asked for.
  ASSERT_EQ(m_reports.messages.size(), std::size(bad));
  for (const Row& row : bad) {
    SCOPED_TRACE(row.key);
    EXPECT_FALSE(store->HasKey(row.key));
    EXPECT_EQ(store->GetInt(row.key), 0);
    EXPECT_EQ(store->GetFloat(row.key), 0.0f);
    // The key is searched with its quotes, because a bare Text would also match the messages for
    // TextAsFloat and TextTag.
    int mentions = 0;
    for (const std::string& m : m_reports.messages)
      if (Contains(m, "'" + std::string(row.key) + "'")) {
        ++mentions;
        EXPECT_TRUE(Contains(m, m_path)) << m;
      }
    EXPECT_EQ(mentions, 1);
  }
  EXPECT_EQ(m_reports.messages.size(), std::size(bad)) << "reading reported again";

  // The game writing one of them replaces it; the others stay in the file untouched.
  store->SetInt("Text", 5);
  store.reset();
  // Eleven bad rows plus two good ones make 13: writing Text replaced its row and did not add a
  // second.
  EXPECT_EQ(RawCount(m_path, "SELECT count(*) FROM kv"), static_cast<int>(std::size(bad)) + 2);
  EXPECT_EQ(RawCount(m_path, "SELECT count(*) FROM kv WHERE key = 'Blob' AND value = x'01020304'"),
            1);
  m_reports.messages.clear();
  EXPECT_EQ(Open()->GetInt("Text"), 5);
  EXPECT_EQ(m_reports.messages.size(), std::size(bad) - 1);
}

// One way to damage a save. The healthy save comes as a callback, so cases that build the file
// from nothing can leave it uncalled.
struct DamageCase {
  const char* name;
  // Makes the damaged file at `path`; `save` makes a real, healthy save there first.
  std::function<void(const std::string& path, const std::function<void()>& save)> make;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const std::string& path, const auto&) {
       std::string bytes;
       for (int n = 0; n < 300; ++n) bytes += "not a database " + std::to_string(n * 7919) + "\n";
       WriteBytes(path, bytes);
     }},
    {"HeaderOnly",
     [](const std::string& path, const auto& save) {
       save();
       // 100 bytes is exactly SQLite's file header: the signature is valid, but the rest of page 1
       // is gone.
       WriteBytes(path, ReadBytes(path).substr(0, 100));
     }},
    {"TruncatedMidPage",
     [](const std::string& path, const auto& save) {
       save();
       std::string bytes = ReadBytes(path);
       // The added 123 puts the cut inside a page, since half of a file made of 4096-byte pages is
       // a multiple of 2048.
       WriteBytes(path, bytes.substr(0, bytes.size() / 2 + 123));
     }},
    {"TruncatedToAPage",
     [](const std::string& path, const auto& save) {
       save();
       std::string bytes = ReadBytes(path);
       // The integer division keeps whole pages: 7 pages give 7 / 2 = 3, so 12288 bytes remain.
       // The size looks regular, and only the missing pages show the damage.
       WriteBytes(path, bytes.substr(0, bytes.size() / 4096 / 2 * 4096));
     }},
    {"CorruptPageFailsTheCheck",
     [](const std::string& path, const auto& save) {
       save();
       // SQLite counts pages from 1, so page 3 starts at byte 8192. Page 1 with the file header
       // stays intact, so looking at the header alone does not reveal the damage.
       std::string bytes = ReadBytes(path);
       // The b-tree page header of page 3: an invalid page type and a wild cell count.
       for (size_t i = 2 * 4096; i < 2 * 4096 + 12; ++i) bytes[i] = '\x7f';
       WriteBytes(path, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& path, const auto&) {
       // A healthy SQLite file with no kv table: being readable is not enough for the store to
       // take it over.
       RawExec(path,
               "CREATE TABLE scores(name TEXT, points INTEGER);"
               "INSERT INTO scores VALUES('someone', 100)");
     }},
    {"SameTableNameWithoutOurMark",
     [](const std::string& path, const auto&) {
       // The row Water is there on purpose: the test expects HasKey("Water") to be false, so
       // loading this table would fail it.
       RawExec(path,
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "value) WITHOUT ROWID; INSERT INTO kv VALUES('Water', 0, 1)");
     }},
    {"OurMarkButAnotherSchema",
     [](const std::string& path, const auto& save) {
       // The real save comes first so that the file carries the store's own mark; only the added
       // column then tells it apart.
       save();
       RawExec(path, "ALTER TABLE kv ADD COLUMN extra");
     }},
    {"GarbageWithLogCompanions",
     [](const std::string& path, const auto&) {
       WriteBytes(path, std::string(5000, '\x5a'));
       // SQLite names its log and index files by adding to the main path, so if these stayed
       // behind they would lie beside the fresh save and seem to belong to it.
       WriteBytes(path + "-wal", "log bytes");
       WriteBytes(path + "-shm", "index bytes");
     }},
};

// SqliteStoreTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedStore : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideWhole) {
  GetParam().make(m_path, [this] { MakeBigSave(); });
  const std::vector<std::string> before = m_dir.Names();
  std::vector<std::string> originals;
  // originals runs parallel to before: the same index gives a file's name and its bytes.
  for (const std::string& name : before) originals.push_back(ReadBytes(m_dir.File(name)));
  // Building the damage may have opened a store on m_reports; from here on only the damaged open
  // is counted.
  m_reports.messages.clear();

  auto store = Open();
  EXPECT_FALSE(store->HasKey("Water"));
  EXPECT_TRUE(store->saving());

  // Every file of the damaged save now sits under the new name, byte for byte.
  ASSERT_EQ(m_reports.messages.size(), 1u);
  const std::string& message = m_reports.messages[0];
  std::string aside;
  // Finds the main file's new name. rfind with position 0 tests for a prefix, and the -wal and
  // -shm companions are skipped because their names are derived from it below.
  for (const std::string& name : m_dir.Names())
    if (name.rfind("save.sqlite3.damaged-", 0) == 0 && !Contains(name, "-wal") &&
        !Contains(name, "-shm"))
      aside = name;
  ASSERT_FALSE(aside.empty()) << message;
  EXPECT_TRUE(Contains(message, m_path)) << message;
  EXPECT_TRUE(Contains(message, m_dir.File(aside))) << message;
  for (size_t n = 0; n < before.size(); ++n) {
    // Keeps whatever followed the base name: "save.sqlite3-wal" must become the new name plus
    // "-wal", so that the set still opens together.
    std::string moved = aside + before[n].substr(std::string("save.sqlite3").size());
    SCOPED_TRACE(before[n] + " -> " + moved);
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(ReadBytes(m_dir.File(moved)) == originals[n]);
  }

  // The original path holds a fresh, working save.
  store->SetInt("Water", 1);
  store.reset();
  m_reports.messages.clear();
  EXPECT_EQ(Open()->GetInt("Water"), 1);
  EXPECT_TRUE(m_reports.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ASecondDamagedFileNeverOverwritesTheFirst) {
  WriteBytes(m_path, "first damaged file");
  Open();
  // Overwrites the fresh save that the first Open left at the path, so the second Open has a new
  // file to move aside, perhaps within the same moment.
  WriteBytes(m_path, "second damaged file");
  Open();
  std::vector<std::string> contents;
  for (const std::string& name : m_dir.Names())
    if (name.rfind("save.sqlite3.damaged-", 0) == 0)
      contents.push_back(ReadBytes(m_dir.File(name)));
  // The names of the moved files do not matter here, only that both contents survived, so the
  // contents are compared in sorted order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqliteStoreTest, AnUnusablePathKeepsTheGameGoingInMemory) {
  // A regular file stands where the folder should be, so the folder cannot be created, whatever
  // rights the test runs with.
  WriteBytes(m_dir.File("file"), "a file, not a folder");
  m_path = m_dir.File("file/save.sqlite3");
  auto store = Open();
  ASSERT_EQ(m_reports.messages.size(), 1u);
  EXPECT_TRUE(Contains(m_reports.messages[0], m_path)) << m_reports.messages[0];
  EXPECT_FALSE(store->saving());
  store->SetInt("Water", 2);
  store->EndFrame();
  EXPECT_EQ(store->GetInt("Water"), 2);
  EXPECT_EQ(ReadBytes(m_dir.File("file")), "a file, not a folder");
}

// Removed or renamed while the game runs: the save is written again at its path, whole,
// from memory, so the next start still has everything saved before.
TEST_F(SqliteStoreTest, AFileRemovedOrRenamedInPlayIsWrittenAgainWhole) {
  for (bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "renamed" : "removed");
    // Clears what the previous round left. fs::remove returns false for a missing file and does
    // not throw.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(m_path + suffix);
    m_reports.messages.clear();
    auto store = Open();
    store->SetInt("Fall", 1);
    store->EndFrame();
    if (rename)
      fs::rename(m_path, m_dir.File("renamed.sqlite3"));
    else
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(m_path + suffix);

    // The loss may be noticed at any of these frames, but 200 of them must still give a single
    // report.
    for (int frame = 0; frame < 200; ++frame) {
      store->SetInt("Water", 2);
      store->SetFloat("savecamerax", 10.0f);
      store->EndFrame();
    }
    ASSERT_EQ(m_reports.messages.size(), 1u);
    const std::string& message = m_reports.messages[0];
    EXPECT_TRUE(Contains(message, m_path)) << message;
    EXPECT_TRUE(Contains(message, "written again")) << message;
    EXPECT_EQ(Notices(*store), std::vector<StoreNotice>{StoreNotice::Recovered});
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(store->GetInt("Water"), 2);
    store.reset();

    store = Open();
    // Fall was committed only to the file that was taken away, so it comes back only if the store
    // rewrote its whole content and not just the latest changes.
    EXPECT_EQ(store->GetInt("Fall"), 1);
    EXPECT_EQ(store->GetInt("Water"), 2);
    EXPECT_EQ(store->GetFloat("savecamerax"), 10.0f);
    store.reset();
    if (rename) fs::remove(m_dir.File("renamed.sqlite3"));
  }
}

// Another file put at the save's place is never overwritten: the game goes on in memory.
TEST_F(SqliteStoreTest, AFileSwappedInPlayIsLeftAlone) {
  auto store = Open();
  store->SetInt("Fall", 1);
  store->EndFrame();
  fs::rename(m_path, m_dir.File("mine.sqlite3"));
  WriteBytes(m_path, "somebody else's file");
  store->SetInt("Water", 2);
  // This one EndFrame has to notice the swap before it writes, because the checks follow directly.
  store->EndFrame();
  ASSERT_EQ(m_reports.messages.size(), 1u);
  EXPECT_TRUE(Contains(m_reports.messages[0], "another file")) << m_reports.messages[0];
  EXPECT_EQ(Notices(*store), std::vector<StoreNotice>{StoreNotice::NotKept});
  EXPECT_FALSE(store->saving());
  EXPECT_EQ(store->GetInt("Water"), 2);
  // The destructor normally commits, so the foreign file is compared only after it has run.
  store.reset();
  EXPECT_EQ(ReadBytes(m_path), "somebody else's file");
}

// Paths that are not a regular file are refused at once, whatever they are, and left
// as they are; a FIFO must not be waited on.
TEST_F(SqliteStoreTest, APathThatIsNotARegularFileIsRefusedAtOnce) {
  // Opening a FIFO for reading normally blocks until a writer appears, so a store that opened the
  // path just to look would hang the test.
  const std::string fifo = m_dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(m_dir.File("folder"));
  // The link leads to the FIFO, so the kind of the target decides, while the message must name the
  // link's own path.
  fs::create_symlink(fifo, m_dir.File("link"));
  for (const char* name : {"fifo", "folder", "link"}) {
    SCOPED_TRACE(name);
    m_path = m_dir.File(name);
    m_reports.messages.clear();
    auto store = Open();
    ASSERT_EQ(m_reports.messages.size(), 1u);
    EXPECT_TRUE(Contains(m_reports.messages[0], m_path + " is not a regular file"))
        << m_reports.messages[0];
    EXPECT_EQ(Notices(*store), std::vector<StoreNotice>{StoreNotice::NotKept});
    EXPECT_FALSE(store->saving());
    store->SetInt("Water", 2);
    store->EndFrame();
    EXPECT_EQ(store->GetInt("Water"), 2);
  }
  struct stat st;
  // lstat does not follow links, so the check sees what is really at the path now.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::is_directory(m_dir.File("folder")));
}

// One game owns the file; a second reads what the first has saved, writes nothing, and
// says so. Once the first has gone, the next one owns it.
TEST_F(SqliteStoreTest, ASecondGameOnTheSameFilePlaysWithoutSaving) {
  auto first = Open();
  first->SetInt("Water", 1);
  first->EndFrame();
  EXPECT_TRUE(Notices(*first).empty());

  Reports secondReports;
  // The second store has its own list, which leaves m_reports to the first and third and lets the
  // end of the test require it to be empty.
  auto second = std::make_unique<SqliteStore>(m_path, secondReports.reporter());
  EXPECT_EQ(Notices(*second), std::vector<StoreNotice>{StoreNotice::InUse});
  ASSERT_EQ(secondReports.messages.size(), 1u);
  EXPECT_TRUE(Contains(secondReports.messages[0], "another copy of the game"))
      << secondReports.messages[0];
  EXPECT_FALSE(second->saving());
  EXPECT_EQ(second->GetInt("Water"), 1);
  second->SetInt("Water", 3);
  second->SetInt("Fall", 2);
  second->EndFrame();
  EXPECT_EQ(second->GetInt("Water"), 3);

  // The owner must still be able to commit while the second store is open on the file.
  first->SetInt("Handle", -1);
  first->EndFrame();
  // The second closes first, while the file is still owned. If its destructor saved, the third
  // would find Water 3 and a Fall key.
  second.reset();
  first.reset();
  auto third = Open();
  EXPECT_TRUE(third->saving());
  EXPECT_TRUE(Notices(*third).empty());
  EXPECT_EQ(third->GetInt("Water"), 1);
  EXPECT_EQ(third->GetInt("Handle"), -1);
  EXPECT_FALSE(third->HasKey("Fall"));
  EXPECT_TRUE(m_reports.messages.empty());
}

// Games started together on a new save path: none fails on another's half-made file;
// each either owns the file or plays without saving, and the file holds exactly what
// the owners wrote.
TEST_F(SqliteStoreTest, GamesStartedTogetherOnANewPathNeverFailOnEachOther) {
  constexpr int kGames = 4;
  // The pipe is a starting gate: the children block in read until every write end is closed, so
  // they open the new path at nearly the same time.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int n = 0; n < kGames; ++n) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Without this the child would hold a write end itself and its read would never see the end
      // of the pipe.
      close(go[1]);
      char byte;
      if (read(go[0], &byte, 1) != 0) _exit(100);  // every game starts when the pipe closes
      Reports reports;
      int result;
      {
        SqliteStore store(m_path, reports.reporter());
        std::vector<StoreNotice> notices = Notices(store);
        bool owner = store.saving();
        // An owner must start with no notice and no message; any other game must have exactly the
        // InUse notice and one message. Anything else counts as having failed on another's file.
        bool sound = owner ? notices.empty() && reports.messages.empty()
                           : notices == std::vector<StoreNotice>{StoreNotice::InUse} &&
                                 reports.messages.size() == 1;
        store.SetInt("game" + std::to_string(n), 1);
        store.EndFrame();
        // Holds the store open for a while so that the games overlap and do not simply run one
        // after another.
        usleep(100 * 1000);
        // 1 means owner, 0 a game that plays without saving, 2 a wrong start. The parent accepts
        // only 0 and 1, which also rejects the 100 used for a failed gate.
        result = !sound ? 2 : owner ? 1 : 0;
      }
      // The store's block has ended, so its destructor has committed; _exit then skips the
      // fixture's cleanup, which belongs to the parent.
      _exit(result);
    }
    children.push_back(child);
  }
  close(go[0]);
  close(go[1]);
  std::vector<bool> owned;
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_LE(WEXITSTATUS(status), 1) << "a game failed on another's file";
    owned.push_back(WEXITSTATUS(status) == 1);
  }
  // More than one owner is allowed: a game that opens the file after an owner has closed it owns
  // it in turn.
  EXPECT_NE(std::count(owned.begin(), owned.end(), true), 0);
  auto store = Open();
  EXPECT_TRUE(m_reports.messages.empty()) << m_reports.messages[0];
  // Each game wrote a key of its own, so the key must be present exactly when that game owned the
  // file.
  for (int n = 0; n < kGames; ++n)
    EXPECT_EQ(store->HasKey("game" + std::to_string(n)), owned[n]) << n;
}

// A save that can be read but not written (a read-only folder here) is loaded: Continue
// works, the player is told progress will not be kept, and the file is left as it was.
TEST_F(SqliteStoreTest, ASaveThatCannotBeWrittenIsLoadedReadOnly) {
  {
    auto store = Open();
    store->SetFloat("savecamerarot", 90.0f);
    store->SetInt("Water", 2);
  }
  const std::string before = ReadBytes(m_path);
  const fs::path dir = fs::path(m_path).parent_path();
  fs::permissions(m_path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder loses its write right so that no log or journal can be created beside the save.
  // Others gain read and enter rights because mkdtemp makes the folder for its owner alone, and
  // the child may run as another user.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  // Permissions do not stop root: the game runs as nobody in a child, which answers
  // with bits of its exit code.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group changes first, since after giving up root the process may no longer change it.
    // Code 64 lies outside the bits used below, so a failed switch can be told apart.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(64);
    Reports reports;
    int failed = 0;
    {
      SqliteStore store(m_path, reports.reporter());
      if (store.GetFloat("savecamerarot") != 90.0f || store.GetInt("Water") != 2) failed |= 1;
      if (store.saving() || Notices(store) != std::vector<StoreNotice>{StoreNotice::NotKept})
        failed |= 2;
      if (reports.messages.size() != 1 || !Contains(reports.messages[0], "not be kept"))
        failed |= 4;
      store.SetInt("Water", 1);
      store.EndFrame();
      // The write must count in memory, and the frame that could not be saved must not add a
      // second message.
      if (store.GetInt("Water") != 1 || reports.messages.size() != 1) failed |= 8;
    }
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The rights come back before the checks, because the fixture cannot delete the folder's
  // contents without them.
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values, 2: not saving and told, 4: report, 8: play";
  EXPECT_EQ(ReadBytes(m_path), before);
}

// A damaged save set aside is told to the player as well as in the report.
TEST_F(SqliteStoreTest, ASaveSetAsideRaisesItsNoticeOnce) {
  WriteBytes(m_path, "not a database at all, but long enough to have a header of a hundred bytes "
                     "........................................");
  auto store = Open();
  EXPECT_EQ(Notices(*store), std::vector<StoreNotice>{StoreNotice::SetAside});
  // The first call took the notice away, so the player is not told twice.
  EXPECT_TRUE(Notices(*store).empty());
  EXPECT_TRUE(store->saving());
}

TEST_F(SqliteStoreTest, AFailingDiskIsReportedOnceAndSavingResumesWhenItWorksAgain) {
  // A file size limit stands in for a full disk. It holds for the whole process, so the
  // store runs in a child, which answers with bits of its exit code.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process when a write passes the limit; when it is ignored,
    // the write fails with an error the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    Reports reports;
    int failed = 0;
    {
      SqliteStore store(m_path, reports.reporter());
      store.SetInt("Water", 1);
      store.EndFrame();
      // The limit is the log's present size, so the next commit cannot make it grow. The store
      // must still be open here, as the -wal file is measured while in use. The hard limit stays
      // unlimited so that the soft one can be raised again.
      rlimit full{static_cast<rlim_t>(fs::file_size(m_path + "-wal")), RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &full);
      // Ten failing frames must give one report in all, and memory must hold the last values,
      // Water 2 and Fall 9.
      for (int frame = 0; frame < 10; ++frame) {
        store.SetInt("Water", 2);
        store.SetInt("Fall", frame);
        store.EndFrame();
      }
      if (reports.messages.size() != 1 || !Contains(reports.messages[0], m_path) ||
          !Contains(reports.messages[0], "memory"))
        failed |= 1;
      if (store.saving() || store.GetInt("Water") != 2 || store.GetInt("Fall") != 9) failed |= 2;
      if (Notices(store) != std::vector<StoreNotice>{StoreNotice::NotKept}) failed |= 8;
      rlimit room{RLIM_INFINITY, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &room);
      // No new writes are made: EndFrame alone must try again within 60 frames and save what is
      // held in memory. The second message is the one about the recovery.
      for (int frame = 0; frame < 60; ++frame) store.EndFrame();
      if (!store.saving() || reports.messages.size() != 2) failed |= 4;
      if (Notices(store) != std::vector<StoreNotice>{StoreNotice::Recovered}) failed |= 16;
    }
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: report, 2: values in memory, 4: saving resumed, 8 and 16: the notices";

  auto store = Open();
  // These values were set only while the disk was failing, so finding them in the file shows that
  // nothing from those frames was dropped.
  EXPECT_EQ(store->GetInt("Water"), 2);
  EXPECT_EQ(store->GetInt("Fall"), 9);
  EXPECT_TRUE(m_reports.messages.empty());
}

// A disk full already when the game starts: the intact save still continues.
TEST_F(SqliteStoreTest, AFullDiskAtStartStillLoadsTheSave) {
  {
    auto store = Open();
    store->SetInt("Water", 2);
    store->SetFloat("savecamerarot", 180.0f);
  }
  const std::string before = ReadBytes(m_path);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    // Unlike a limit at the current size, 0 also blocks writes inside existing files, so the store
    // must read the save without changing it first.
    rlimit full{0, RLIM_INFINITY};  // no file may grow: nothing can be written anywhere
    setrlimit(RLIMIT_FSIZE, &full);
    Reports reports;
    int failed = 0;
    {
      SqliteStore store(m_path, reports.reporter());
      if (store.GetInt("Water") != 2 || store.GetFloat("savecamerarot") != 180.0f) failed |= 1;
      // A failed write at the start must not be taken for damage: the notice has to be NotKept,
      // with the save left in place and not set aside.
      if (store.saving() || Notices(store) != std::vector<StoreNotice>{StoreNotice::NotKept})
        failed |= 2;
      store.SetInt("Water", 1);
      store.EndFrame();
      if (store.GetInt("Water") != 1) failed |= 4;
    }
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values, 2: not saving and told, 4: play";
  EXPECT_EQ(ReadBytes(m_path), before);
}

}  // namespace
}  // namespace ts
