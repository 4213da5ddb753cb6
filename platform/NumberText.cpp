#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ts {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k for 0 <= k < 512 from its binary digits: exact up to 10^22, where every factor and
// product is a double, and a few roundings beyond.
double Pow10(int k) {
  static const double kSquares[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
  double p = 1;
  for (int j = 0; k; ++j, k >>= 1)
    if (k & 1) p *= kSquares[j];
  return p;
}

// v * 10^k, one rounding for |k| <= 22. Past 10^300 in two steps, so that the power itself
// stays finite and only the last step leaves the range of normal doubles.
double Scale(double v, int k) {
  // A mantissa has at most 19 digits, so past 10^±400 the result is already infinite or
  // zero; the powers above exist only below 10^512.
  k = std::clamp(k, -400, 400);
  if (k > 300) return v * Pow10(k - 300) * 1e300;
  if (k < -300) return v / 1e300 / Pow10(-k - 300);
  return k >= 0 ? v * Pow10(k) : v / Pow10(-k);
}

}  // namespace

bool ParseInt(std::string_view s, int& out) {
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return false;
  out = int(v);
  return true;
}

bool ParseNumber(std::string_view s, double& out) {
  size_t i = 0;
  const size_t n = s.size();
  const bool negative = i < n && s[i] == '-';
  if (negative) ++i;
  if (i >= n || !IsDigit(s[i])) return false;

  // Up to 19 significant digits, which always fit in 64 bits; later ones only move the
  // decimal point (integer part) or fall below what a double keeps (fraction).
  uint64_t mantissa = 0;
  int kept = 0;
  int exponent = 0;
  auto digit = [&](char c, bool fraction) {
    if (mantissa == 0 && c == '0') {
      if (fraction) --exponent;
    } else if (kept < 19) {
      mantissa = mantissa * 10 + uint64_t(c - '0');
      ++kept;
      if (fraction) --exponent;
    } else if (!fraction) {
      ++exponent;
    }
  };
  if (s[i] == '0') {
    ++i;  // no leading zeros
  } else {
    while (i < n && IsDigit(s[i])) digit(s[i++], false);
  }
  if (i < n && s[i] == '.') {
    if (++i >= n || !IsDigit(s[i])) return false;
    while (i < n && IsDigit(s[i])) digit(s[i++], true);
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool down = i < n && s[i] == '-';
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    if (i >= n || !IsDigit(s[i])) return false;
    int e = 0;
    while (i < n && IsDigit(s[i])) e = std::min(e * 10 + (s[i++] - '0'), 100000);
    exponent += down ? -e : e;
  }
  if (i != n) return false;

  double v = mantissa == 0 ? 0.0 : Scale(double(mantissa), exponent);
  if (!std::isfinite(v)) return false;
  out = negative ? -v : v;
  return true;
}

std::string FormatNumber(double v, int digits) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::string out = std::signbit(v) ? "-" : "";
  v = std::fabs(v);
  if (v == 0) return out + "0";
  digits = digits < 1 ? 1 : digits > 17 ? 17 : digits;

  // `e` is the decimal exponent of the first digit: an estimate from the binary exponent,
  // corrected until the rounded digits number exactly `digits`.
  int binary = 0;
  std::frexp(v, &binary);
  int e = int(std::floor((binary - 1) * 0.30102999566398120));
  const uint64_t low = uint64_t(Pow10(digits - 1)), high = low * 10;
  uint64_t d = 0;
  for (int tries = 0; tries < 4; ++tries) {
    d = uint64_t(Scale(v, digits - 1 - e) + 0.5);
    if (d >= high)
      ++e;
    else if (d < low)
      --e;
    else
      break;
  }
  std::string ds = std::to_string(d);
  while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
  const int nd = int(ds.size());

  if (e < -5 || e >= 21) {
    out += ds[0];
    if (nd > 1) out.append(".").append(ds, 1);
    return out.append("e").append(std::to_string(e));
  }
  if (e >= nd - 1) return out.append(ds).append(size_t(e - nd + 1), '0');
  if (e >= 0) return out.append(ds, 0, size_t(e) + 1).append(".").append(ds, size_t(e) + 1);
  return out.append("0.").append(size_t(-e - 1), '0').append(ds);
}

std::string FormatFloat(float f) {
  if (f == 0 || !std::isfinite(f)) return FormatNumber(f, 1);
  // Nine digits always tell floats apart; fewer usually do.
  for (int digits = 1; digits <= 9; ++digits) {
    std::string s = FormatNumber(f, digits);
    double back = 0;
    if (ParseNumber(s, back) && float(back) == f) return s;
  }
  return FormatNumber(f, 17);
}

}  // namespace ts
