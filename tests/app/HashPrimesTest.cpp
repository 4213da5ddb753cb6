#include <gtest/gtest.h>

#include <cstdint>

#include "app/web/HashPrimes.h"

namespace ts {
namespace {

TEST(HashPrimes, SmallestPrimeNotBelow) {
  struct Case {
    size_t n, prime;
  } cases[] = {
      {0, 0},
      {1, 2},
      {2, 2},
      {3, 3},
      {4, 5},
      {8, 11},
      {9, 11},
      {24, 29},
      {25, 29},
      {97, 97},
      {98, 101},
      {121, 127},
      {65536, 65537},
      {1000000, 1000003},
      // Squares of primes and their neighbours: a divisor test that stops one short
      // takes p * p for a prime.
      {289, 293},
      {961, 967},
      {10403, 10427},
      {4294967291u, 4294967291u},
      {4294967280u, 4294967291u},
  };
  for (const Case& c : cases) EXPECT_EQ(NextPrime(c.n), c.prime) << c.n;
}

}  // namespace
}  // namespace ts
