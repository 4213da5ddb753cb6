// The bucket counts of the C++ library's unordered containers, for the web build: libc++'s
// own __next_prime finds them through tables of primes and wheel offsets (1.6 KB of code,
// 0.5 KB after brotli, for a rehash that happens a few times at start). Defined here, the
// library's is never linked; trial division gives the same primes.
#include "app/web/HashPrimes.h"

#include <unordered_map>

namespace ts {

size_t NextPrime(size_t n) {
  // libc++'s table starts at 0, so 0 stays 0.
  if (n < 3) return n == 0 ? 0 : 2;
  for (n |= 1;; n += 2) {
    bool prime = true;
    for (size_t d = 3; prime && d <= n / d; d += 2) prime = n % d != 0;
    if (prime) return n;
  }
}

}  // namespace ts

#ifdef _LIBCPP_VERSION
size_t std::__next_prime(size_t n) { return ts::NextPrime(n); }
#endif
