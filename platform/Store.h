#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Callback.h"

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
  std::unordered_map<std::string, Value> m_values;
};

}  // namespace ts
