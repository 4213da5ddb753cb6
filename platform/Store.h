#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Callback.h"
#include "platform/FlatMap.h"

namespace ts {

// Where the engine layer tells the player or the developer about bad outside data
// (a damaged save file, a broken scene file). Never used for game logic.
using Reporter = Callback<void(std::string_view message)>;
// The standard reporters are function objects rather than functions: a Reporter holding a
// function pointer would bring the typeinfo of function pointers, and the code that
// matches them against a catch, into the web build (0.3 KB after brotli).
struct StderrReport {
  void operator()(std::string_view message) const;
};
inline constexpr StderrReport ReportToStderr{};

// What the player is told about the save, in the game itself (the Reporter line names the
// file and the cause for whoever reads the log).
enum class StoreNotice : uint8_t {
  SetAside,   // a damaged save was moved aside; the game starts empty
  NotKept,    // the save cannot be written: progress made now will not be kept
  Recovered,  // saving works again, or the save was written again after it went missing
  InUse,      // another copy of the game owns the save; this one plays without saving
};

// Notices in the order raised, each kind at most once.
struct StoreNotices {
  static constexpr int kKinds = 4;
  StoreNotice kinds[kKinds] = {};
  int count = 0;

  void Add(StoreNotice n) {
    for (int k = 0; k < count; ++k)
      if (kinds[k] == n) return;
    if (count < kKinds) kinds[count++] = n;
  }
  bool empty() const { return count == 0; }
  const StoreNotice* begin() const { return kinds; }
  const StoreNotice* end() const { return kinds + count; }
};

// The saved-value store: typed 32-bit ints and floats by case-sensitive key.
// A missing key, or one that holds the other type, reads 0.
class Store {
 public:
  virtual ~Store() = default;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual int32_t GetInt(const std::string& key) = 0;
  virtual float GetFloat(const std::string& key) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write since the last call durable. The engine calls it at the end of
  // each frame; a store that is durable on every write does nothing.
  virtual void EndFrame() {}
  // The notices raised since the last call, oldest first, each kind once.
  virtual StoreNotices TakeNotices() { return std::exchange(m_notices, {}); }

 protected:
  void Notify(StoreNotice notice) { m_notices.Add(notice); }

 private:
  StoreNotices m_notices;
};

// In-memory store for tests and for the headless runner's default.
class MemoryStore : public Store {
 public:
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  int32_t GetInt(const std::string& key) override;
  float GetFloat(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  void DeleteAll() override;

  struct Value {
    bool isFloat = false;
    int32_t i = 0;
    float f = 0;
  };
  const auto& values() const { return m_values; }

 private:
  FlatMap<std::string, Value> m_values;
};

}  // namespace ts
