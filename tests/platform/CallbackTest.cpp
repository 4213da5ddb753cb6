#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Callback.h"

namespace ts {
namespace {

int Twice(int x) { return 2 * x; }

TEST(Callback, EmptyFromNothingNullptrOrANullFunctionPointer) {
  int (*none)(int) = nullptr;
  Callback<int(int)> empties[] = {Callback<int(int)>(), nullptr, none};
  for (const auto& c : empties) {
    EXPECT_FALSE(c);
    EXPECT_TRUE(c == nullptr);
  }
  Callback<int(int)> f = Twice;
  ASSERT_TRUE(f);
  EXPECT_EQ(f(21), 42);
  f = nullptr;
  EXPECT_FALSE(f);
}

// Copies hold their own callable; a move leaves the source empty; every callable held is
// destroyed exactly once (the shared count drops back).
TEST(Callback, CopiesAreIndependentAndEachCallableIsDestroyedOnce) {
  auto alive = std::make_shared<int>(0);
  {
    Callback<int()> counter = [alive, n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    Callback<int()> copy = counter;
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(counter(), 2);
    Callback<int()> moved = std::move(counter);
    EXPECT_FALSE(counter);  // NOLINT: checking the moved-from state on purpose
    EXPECT_EQ(moved(), 3);
    copy = moved;
    EXPECT_EQ(copy(), 4);
    copy = copy;  // NOLINT: self-assignment keeps the callable
    EXPECT_EQ(copy(), 5);
    EXPECT_EQ(alive.use_count(), 3);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

TEST(Callback, ReferenceArgumentsReachTheCallableAndVoidDropsAResult) {
  Callback<bool(int, std::string&)> fill = [](int n, std::string& out) {
    out.assign(size_t(n), 'x');
    return n > 0;
  };
  std::string text;
  EXPECT_TRUE(fill(3, text));
  EXPECT_EQ(text, "xxx");

  int calls = 0;
  Callback<void()> ignoring = [&calls] { return ++calls; };
  ignoring();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ts
