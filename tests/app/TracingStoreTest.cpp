#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/Stores.h"
#include "platform/SqliteStore.h"

namespace ts {
namespace {

// Over a save file, each frame that wrote is announced once its commit is durable; a frame
// without writes, and a store with nothing to commit to, announce nothing.
TEST(TracingStore, AnnouncesEachDurableFrameOfASaveFileOnly) {
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / "ts_tracing_store.sqlite3";
  std::filesystem::remove(path);
  struct Case {
    const char* name;
    bool file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"save file", true,
       {"store int A 1", "store float B 2.5", "store commit 1", "store clear", "store commit 2"}},
      {"memory", false, {"store int A 1", "store float B 2.5", "store clear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Store> inner;
    if (c.file)
      inner = std::make_unique<SqliteStore>(path.string());
    else
      inner = std::make_unique<MemoryStore>();
    std::vector<std::string> lines;
    TracingStore store(*inner, [&](const std::string& l) { lines.push_back(l); });
    store.SetInt("A", 1);
    store.SetFloat("B", 2.5f);
    store.EndFrame();
    store.EndFrame();  // nothing written: nothing to announce
    store.DeleteAll();
    store.EndFrame();
    EXPECT_EQ(lines, c.expected);
  }
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace ts
