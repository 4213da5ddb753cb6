#include "platform/Store.h"

#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace ts {

// Written piece by piece rather than formatted: printf would bring its whole formatter,
// floating point included, into the web build. In the browser, stderr is the console.
void StderrReport::operator()(std::string_view message) const {
  std::string line = "three-spells: ";
  line.append(message);
#ifdef __EMSCRIPTEN__
  emscripten_console_error(line.c_str());
#else
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

void MemoryStore::SetInt(const std::string& key, int32_t value) {
  m_values[key] = Value{false, value, 0};
}

void MemoryStore::SetFloat(const std::string& key, float value) {
  m_values[key] = Value{true, 0, value};
}

int32_t MemoryStore::GetInt(const std::string& key) {
  auto it = m_values.find(key);
  return it != m_values.end() && !it->second.isFloat ? it->second.i : 0;
}

float MemoryStore::GetFloat(const std::string& key) {
  auto it = m_values.find(key);
  return it != m_values.end() && it->second.isFloat ? it->second.f : 0.0f;
}

bool MemoryStore::HasKey(const std::string& key) { return m_values.count(key) != 0; }

void MemoryStore::DeleteAll() { m_values.clear(); }

}  // namespace ts
