#pragma once

// The saved game as a short code a person can copy or type on another device: every key
// of the saved-key table that the store holds, nothing else. Characters are digits and
// capitals without the look-alikes (no 1, I, L, O; an O typed is read as 0), grouped by
// four; case, spaces and dashes do not matter when it is read back.
//
// Layout, as bits packed five to a character: a 20-bit checksum of everything after it,
// the format version (4 bits), then for each key of the table in table order a presence
// bit and, when present, its value: an int as a signed exp-Golomb number; a float as 0
// and a signed exp-Golomb number of halves when it is a whole number of halves (room
// positions and turns are), else 1 and its 32 bits. The table's order is part of the
// format: a change to the key table needs a new version.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Store.h"

namespace ts::savecode {

inline constexpr int kVersion = 1;

struct Entry {
  std::string key;
  bool isFloat = false;
  int value = 0;
  float floatValue = 0;
};

// Every saved-table key the store holds, as a code.
std::string Encode(Store& store);
// The same in another format version's header, which only tests need: a code from a
// version this build does not read.
std::string EncodeAsVersion(Store& store, int version);

// Why a code was refused.
enum class Refusal { None, Empty, Character, Short, Damaged, Version };

// Reads a code into its entries; on a refusal `out` is left alone and `error` says why:
// the code is empty, has a character no code has, is cut short, damaged, or comes from
// another version.
Refusal Decode(std::string_view code, std::vector<Entry>& out, std::string& error);

// Replaces the saved game with the entries, in one store frame.
void Apply(Store& store, const std::vector<Entry>& entries);

}  // namespace ts::savecode
