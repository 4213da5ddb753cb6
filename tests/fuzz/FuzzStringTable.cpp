// Any bytes as a string table: a table of texts, or a SceneLoadError naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ts::ParseStringTable(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const ts::SceneLoadError&) {
  }
  return 0;
}
