#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

// The web build's copy of the C library's reduction by pi/2 (app/web/PiReduction.c), built
// here too so that its shortened table of 2/pi is checked against this system's sin and
// cos on arguments up to the largest float and double: a term missing from the table
// would give wrong digits (or a read past its end, which the sanitizer build reports).
extern "C" int __rem_pio2_large(double* x, double* y, int e0, int nx, int prec);

namespace {

// sin(x) from the quadrant and the remainder the reduction gives.
double SinFrom(int n, double y) {
  switch (n & 3) {
    case 0:
      return std::sin(y);
    case 1:
      return std::cos(y);
    case 2:
      return -std::sin(y);
    default:
      return -std::cos(y);
  }
}

// As sinf reduces a large float: its 24-bit significand and exponent, single precision.
double SinOfFloat(float x) {
  uint32_t ix;
  std::memcpy(&ix, &x, sizeof ix);
  ix &= 0x7fffffffu;
  const int e0 = int(ix >> 23) - (0x7f + 23);
  const uint32_t scaled = ix - (uint32_t(e0) << 23);
  float z;
  std::memcpy(&z, &scaled, sizeof z);
  double tx[1] = {z}, ty[1];
  const int n = __rem_pio2_large(tx, ty, e0, 1, 0);
  return SinFrom(n, ty[0]);
}

// As sin reduces a large double: its significand in three 24-bit parts, double precision.
double SinOfDouble(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  const int e0 = int((u >> 52) & 0x7ff) - (0x3ff + 23);
  u = (u & (~uint64_t(0) >> 12)) | (uint64_t(0x3ff + 23) << 52);
  double z;
  std::memcpy(&z, &u, sizeof z);
  double tx[3], ty[2];
  int i = 0;
  for (; i < 2; ++i) {
    tx[i] = double(int32_t(z));
    z = (z - tx[i]) * 0x1p24;
  }
  tx[i] = z;
  while (tx[i] == 0.0) --i;
  const int n = __rem_pio2_large(tx, ty, e0, i + 1, 1);
  return SinFrom(n, ty[0] + ty[1]);
}

TEST(PiReduction, LargeFloatsAgreeWithTheSystemSine) {
  for (float x : {1e9f, 123456789.0f * 16, 7.5e18f, 1e30f, 2.5e37f, 3.4028235e38f}) {
    SCOPED_TRACE(x);
    // The remainder is as precise as a float, not more.
    EXPECT_NEAR(SinOfFloat(x), std::sin(double(x)), 1e-6);
  }
}

TEST(PiReduction, LargeDoublesAgreeWithTheSystemSine) {
  for (double x : {1e9, 3.0e20, 1e100, 6.02e200, 1e300, 1.7976931348623157e308}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(SinOfDouble(x), std::sin(x), 1e-12);
  }
}

}  // namespace
