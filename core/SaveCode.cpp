/*
 * Turns the store's saved keys into a short code and back. Encoding walks the key table, writes
 * presence bits and values through BitWriter, packs them into 5-bit symbols and puts the checksum
 * symbols in front. Decode undoes this in reverse and tests the checksum before it reads any
 * value. The code holds no key names, so writer and reader must walk ForEachKey in the same order
 * and take the same branches bit for bit. Decode touches no store; Apply writes its entries.
 */
#include "core/SaveCode.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/SavedKeys.h"

namespace ts::savecode {

namespace {

constexpr char kAlphabet[] = "023456789ABCDEFGHJKMNPQRSTUVWXYZ";  // 32, no 1 I L O
constexpr int kChecksumBits = 20;

int SymbolOf(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // Runs after the capitals step, so a typed small o is read as 0 too.
  if (c == 'O') c = '0';
  // Stops at 32 so that the string's terminator never counts as a symbol.
  for (int i = 0; i < 32; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}

// Every key of the table, families expanded, in table order.
template <class F>
void ForEachKey(F&& f) {
  for (const saved::KeyInfo& k : saved::kAllKeys) {
    if (!k.family) {
      f(std::string(k.name), k.isFloat);
      continue;
    }
    // The last index is included: BlockUp with 0..1 gives BlockUp0 and BlockUp1.
    for (int i = k.first; i <= k.last; ++i) f(k.name + std::to_string(i), k.isFloat);
  }
}

class BitWriter {
 public:
  void Bit(bool b) { m_bits.push_back(b ? 1 : 0); }
  void Bits(uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) Bit((v >> i) & 1u);
  }
  // Exp-Golomb of the zigzag form: 0 is one bit, +-1 three, small numbers stay short.
  void Signed(int64_t v) {
    // Even numbers stand for v >= 0, odd ones for negatives: 3 becomes 6 and -3 becomes 5. Adding
    // 1 before negating keeps the lowest int64 from overflowing.
    uint64_t u = v >= 0 ? uint64_t(v) * 2 : uint64_t(-(v + 1)) * 2 + 1;
    // The added 1 gives even zero a leading 1 bit, which ends the run of n zeros. For -3, x is 6
    // (110) and n is 2, so 00110 is written.
    uint64_t x = u + 1;
    int n = 0;
    while ((x >> (n + 1)) != 0) ++n;
    for (int i = 0; i < n; ++i) Bit(false);
    for (int i = n; i >= 0; --i) Bit((x >> i) & 1u);
  }
  const std::vector<uint8_t>& bits() const { return m_bits; }

 private:
  std::vector<uint8_t> m_bits;
};

class BitReader {
 public:
  explicit BitReader(const std::vector<uint8_t>& bits) : m_bits(bits) {}
  bool Bit(bool& b) {
    if (m_at >= m_bits.size()) return false;
    b = m_bits[m_at++] != 0;
    return true;
  }
  bool Bits(int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
      bool b;
      if (!Bit(b)) return false;
      v = v << 1 | uint32_t(b);
    }
    return true;
  }
  bool Signed(int64_t& v) {
    int n = 0;
    bool b;
    for (;;) {
      if (!Bit(b)) return false;
      if (b) break;
      // INT32_MIN is the longest int, with x = 2^32 and 32 zeros. The cap also keeps the shifts
      // below within 64 bits.
      if (++n > 33) return false;  // no value of ours is that long
    }
    uint64_t x = 1;
    for (int i = 0; i < n; ++i) {
      if (!Bit(b)) return false;
      x = x << 1 | uint64_t(b);
    }
    uint64_t u = x - 1;
    // Undoes the zigzag: u = 5 is odd and gives -2 - 1 = -3, u = 6 gives 3.
    v = (u & 1) ? -int64_t(u / 2) - 1 : int64_t(u / 2);
    return true;
  }
  size_t left() const { return m_bits.size() - m_at; }
  bool RestIsZero() const {
    for (size_t i = m_at; i < m_bits.size(); ++i)
      if (m_bits[i]) return false;
    return true;
  }

 private:
  // Held by reference, so the vector must outlive the reader.
  const std::vector<uint8_t>& m_bits;
  size_t m_at = 0;
};

// CRC-32 over the body's 5-bit symbols, folded to 20 bits.
uint32_t Checksum(const std::vector<int>& symbols) {
  uint32_t crc = 0xFFFFFFFFu;
  for (int s : symbols) {
    crc ^= uint32_t(s);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  // Folds the top 12 bits onto the low ones, so the whole CRC affects the 20 bits kept.
  return (crc ^ (crc >> 20)) & ((1u << kChecksumBits) - 1);
}

// Fills the last symbol with zero bits: 7 bits make two symbols, the second ending in three zeros.
// Decode checks that padding.
std::vector<int> ToSymbols(const std::vector<uint8_t>& bits) {
  std::vector<int> out;
  for (size_t i = 0; i < bits.size(); i += 5) {
    int s = 0;
    for (size_t k = i; k < i + 5; ++k) s = s << 1 | (k < bits.size() && bits[k] ? 1 : 0);
    out.push_back(s);
  }
  return out;
}

}  // namespace

std::string Encode(Store& store) { return EncodeAsVersion(store, kVersion); }

// Only the header changes with `version`; the body keeps the current layout. The header takes the
// low 4 bits, so versions must stay within 0..15.
std::string EncodeAsVersion(Store& store, int version) {
  BitWriter w;
  w.Bits(uint32_t(version), 4);
  ForEachKey([&](const std::string& key, bool isFloat) {
    const bool present = store.HasKey(key);
    w.Bit(present);
    if (!present) return;
    if (!isFloat) return w.Signed(store.GetInt(key));
    const float f = store.GetFloat(key);
    const double halves = double(f) * 2;
    // 1.5 is 3 halves and takes 6 bits with its flag, against 33 for the raw form; 0.3 goes raw.
    // Below 2^24 a count of halves fits a float exactly, so halving it restores the value. Decode
    // applies the same bound.
    if (std::isfinite(f) && halves == std::floor(halves) && std::fabs(halves) < (1 << 24)) {
      w.Bit(false);
      w.Signed(int64_t(halves));
    } else {
      w.Bit(true);
      uint32_t raw;
      std::memcpy(&raw, &f, sizeof raw);
      w.Bits(raw, 32);
    }
  });
  std::vector<int> body = ToSymbols(w.bits());
  BitWriter head;
  // The sum covers whole symbols, padding included, so Decode can test it before unpacking bits.
  head.Bits(Checksum(body), kChecksumBits);
  std::vector<int> symbols = ToSymbols(head.bits());
  symbols.insert(symbols.end(), body.begin(), body.end());
  std::string code;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += kAlphabet[symbols[i]];
  }
  return code;
}

Refusal Decode(std::string_view code, std::vector<Entry>& out, std::string& error) {
  std::vector<int> symbols;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    const int s = SymbolOf(c);
    if (s < 0) {
      error = std::string("'") + c + "' is not a character of a save code";
      return Refusal::Character;
    }
    symbols.push_back(s);
  }
  constexpr size_t kHead = kChecksumBits / 5;
  // At least one symbol must follow the four of the checksum.
  if (symbols.size() <= kHead) {
    error = symbols.empty() ? "the code is empty" : "the code is too short";
    return symbols.empty() ? Refusal::Empty : Refusal::Short;
  }
  std::vector<int> body(symbols.begin() + kHead, symbols.end());
  uint32_t sum = 0;
  for (size_t i = 0; i < kHead; ++i) sum = sum << 5 | uint32_t(symbols[i]);
  if (sum != Checksum(body)) {
    error = "the code is damaged or incomplete: check every character";
    return Refusal::Damaged;
  }
  std::vector<uint8_t> bits;
  for (int s : body)
    for (int k = 4; k >= 0; --k) bits.push_back(uint8_t((s >> k) & 1));
  BitReader r(bits);
  uint32_t version;
  // Tested after the checksum, so a mistyped character is reported as damage and not as another
  // version.
  if (!r.Bits(4, version) || version != kVersion) {
    error = "the code comes from another version of the game";
    return Refusal::Version;
  }
  std::vector<Entry> entries;
  bool ok = true;
  ForEachKey([&](const std::string& key, bool isFloat) {
    // ForEachKey cannot be stopped early, so after a failure the remaining calls do nothing.
    if (!ok) return;
    bool present;
    if (!(ok = r.Bit(present)) || !present) return;
    Entry e{key, isFloat};
    int64_t v = 0;
    if (!isFloat) {
      // Signed can return numbers wider than an int, so the range is tested here; an entry that
      // fails is never added.
      ok = r.Signed(v) && v >= INT32_MIN && v <= INT32_MAX;
      e.value = int(v);
    } else {
      bool raw;
      if (!(ok = r.Bit(raw))) return;
      if (raw) {
        uint32_t bitsOf;
        ok = r.Bits(32, bitsOf);
        std::memcpy(&e.floatValue, &bitsOf, sizeof bitsOf);
      } else {
        ok = r.Signed(v) && std::llabs(v) < (1 << 24);
        e.floatValue = float(double(v) / 2);
      }
    }
    if (ok) entries.push_back(std::move(e));
  });
  // What is left is the padding of the last character.
  if (!ok || r.left() >= 5 || !r.RestIsZero()) {
    error = "the code is damaged or incomplete: check every character";
    return Refusal::Damaged;
  }
  out = std::move(entries);
  return Refusal::None;
}

// Deletes first, so that keys absent from the entries do not survive from the old game. Call it
// only after Decode returned None.
void Apply(Store& store, const std::vector<Entry>& entries) {
  store.DeleteAll();
  for (const Entry& e : entries) {
    if (e.isFloat)
      store.SetFloat(e.key, e.floatValue);
    else
      store.SetInt(e.key, e.value);
  }
  store.EndFrame();
}

}  // namespace ts::savecode
