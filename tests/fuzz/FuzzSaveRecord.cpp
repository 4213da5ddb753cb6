// Any bytes as the web build's save record: values, or a reason it is damaged. A record
// that reads must read back the same after it is written again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/RecordStore.h"

namespace {

bool Same(const ts::MemoryStore& a, const ts::MemoryStore& b) {
  if (a.values().size() != b.values().size()) return false;
  for (const auto& [key, v] : a.values()) {
    auto found = b.values().find(key);
    if (found == b.values().end()) return false;
    const auto& w = found->second;
    if (v.isFloat != w.isFloat || (!v.isFloat && v.i != w.i)) return false;
    // Bit for bit (a negative zero stays negative), except that any NaN is a NaN.
    if (v.isFloat && std::memcmp(&v.f, &w.f, sizeof v.f) != 0 &&
        !(std::isnan(v.f) && std::isnan(w.f)))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ts::MemoryStore values;
  std::string reason;
  if (!ts::RecordStore::Parse(std::string(reinterpret_cast<const char*>(data), size), values,
                              reason))
    return 0;
  const std::string written = ts::RecordStore::Serialize(values);
  ts::MemoryStore again;
  if (!ts::RecordStore::Parse(written, again, reason) || !Same(values, again)) {
    std::fprintf(stderr, "a record read does not read back: %s (%s)\n", written.c_str(),
                 reason.c_str());
    std::abort();
  }
  return 0;
}
