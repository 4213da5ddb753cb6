#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Both files of a comparison live in one fresh folder so they share a disk. The folder
// is made under TS_BENCH_DIR, else the working directory; a RAM disk there would make
// the floor meaningless.
class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("TS_BENCH_DIR");
    std::string pattern = (fs::path(base && *base ? base : ".") / "ts-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + pattern);
    m_path = fs::absolute(pattern);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  std::string File(const char* name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

// The floor: the least a durable write of one block can cost on this disk.
class RawSync {
 public:
  explicit RawSync(const std::string& path) : m_fd(open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
    if (m_fd < 0) throw std::runtime_error("cannot open " + path);
    for (size_t i = 0; i < sizeof m_block; ++i) m_block[i] = static_cast<char>(i);
    Write();  // the block exists from here on, so the loop never grows the file
  }
  ~RawSync() { close(m_fd); }
  void Write() {
    ++m_block[0];
    if (pwrite(m_fd, m_block, sizeof m_block, 0) != static_cast<ssize_t>(sizeof m_block) ||
        fdatasync(m_fd) != 0)
      throw std::runtime_error("raw write failed");
  }

 private:
  int m_fd;
  char m_block[4096];
};

// A save about the size of the game's: about a hundred keys of both types.
void FillLikeAGame(ts::SqliteStore& store) {
  for (int n = 0; n < 17; ++n) store.SetInt("savememoryflags" + std::to_string(n), n & 1);
  for (int n = 0; n < 15; ++n) store.SetInt("savememoryimages" + std::to_string(n), 100);
  for (int n = 0; n < 6; ++n) store.SetInt("saveimages" + std::to_string(n), n);
  for (int n = 0; n < 60; ++n) store.SetInt("Flag" + std::to_string(n), 1);
  store.SetFloat("savecamerarot", 90);
  store.SetFloat("savecamerax", 0);
  store.SetFloat("savecameraz", 10);
  store.EndFrame();
}

// One frame of play that saves: a step writes a few keys of both types, the frame ends.
void SaveFrame(ts::SqliteStore& store, int frame) {
  store.SetInt("Water", frame & 3);
  store.SetInt("FireStep", frame % 5);
  store.SetFloat("savecamerax", static_cast<float>(frame % 3) * 10.0f);
  store.SetFloat("savecamerarot", 90.0f * static_cast<float>(frame & 3));
  store.EndFrame();
}

void BM_SqliteDurableFrame(benchmark::State& state) {
  BenchDir dir;
  ts::SqliteStore store(dir.File("save.sqlite3"));
  FillLikeAGame(store);
  int frame = 0;
  for (auto _ : state) SaveFrame(store, frame++);
}
BENCHMARK(BM_SqliteDurableFrame)->Unit(benchmark::kMicrosecond);

void BM_RawPwriteFdatasync(benchmark::State& state) {
  BenchDir dir;
  RawSync raw(dir.File("raw.bin"));
  for (auto _ : state) raw.Write();
}
BENCHMARK(BM_RawPwriteFdatasync)->Unit(benchmark::kMicrosecond);

// The two interleaved, so both meet the disk in the same state; `ratio` is the goal's
// figure (at most 3).
void BM_SqliteFrameOverRawFloor(benchmark::State& state) {
  BenchDir dir;
  ts::SqliteStore store(dir.File("save.sqlite3"));
  FillLikeAGame(store);
  RawSync raw(dir.File("raw.bin"));
  using Clock = std::chrono::steady_clock;
  Clock::duration sqliteTime{}, rawTime{};
  int frame = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    SaveFrame(store, frame++);
    auto t1 = Clock::now();
    raw.Write();
    auto t2 = Clock::now();
    sqliteTime += t1 - t0;
    rawTime += t2 - t1;
  }
  double sqliteUs = std::chrono::duration<double, std::micro>(sqliteTime).count();
  double rawUs = std::chrono::duration<double, std::micro>(rawTime).count();
  state.counters["sqlite_us"] = benchmark::Counter(sqliteUs, benchmark::Counter::kAvgIterations);
  state.counters["raw_us"] = benchmark::Counter(rawUs, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = rawUs > 0 ? sqliteUs / rawUs : 0;
}
BENCHMARK(BM_SqliteFrameOverRawFloor)->Unit(benchmark::kMicrosecond);

// Reads come from memory; a frame of the game reads far more keys than it writes.
void BM_SqliteRead(benchmark::State& state) {
  BenchDir dir;
  ts::SqliteStore store(dir.File("save.sqlite3"));
  FillLikeAGame(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("saveimages3"));
}
BENCHMARK(BM_SqliteRead);

}  // namespace
