#pragma once

#include <cstddef>

namespace ts {

// The smallest prime >= n (0 for 0): the bucket counts libc++ gives its hash tables.
size_t NextPrime(size_t n);

}  // namespace ts
