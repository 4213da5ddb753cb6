// Writes the string table the game ships from one in content/strings/: the same keys and
// texts, with a mark wherever a line may break (tools/LineBreaks.h), without indentation.
//   ts_break_tool LANG IN.json OUT.json

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/LineBreaks.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "ts_break_tool: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: ts_break_tool LANG IN.json OUT.json");
  const std::string language = argv[1], inPath = argv[2], outPath = argv[3];
  std::ifstream in(inPath);
  if (!in) return Fail(inPath + ": cannot read");
  nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_discarded()) return Fail(inPath + ": not valid JSON");
  if (!table.is_object()) return Fail(inPath + ": a string table is one object of key -> text");
  for (auto& [key, value] : table.items()) {
    if (!value.is_string()) return Fail(inPath + ": '" + key + "' is not a text");
    std::string marked, error;
    if (!ts::MarkLineBreaks(value.get<std::string>(), language, marked, error))
      return Fail(inPath + ": " + error);
    value = marked;
  }
  std::ofstream out(outPath, std::ios::binary);
  out << table.dump(-1, ' ', false) << '\n';
  if (!out) return Fail(outPath + ": cannot write");
  return 0;
}
