// Throwing in the web build, where C++ catches nothing (the page's script catches what
// opening the game throws, app/web/WebMain.cpp): the exception is the object alone, and the
// throw hands its address to the script. Defined here, Emscripten's own pair, which keep
// the bookkeeping a catch would need, is not linked (0.2 KB of script after brotli).
#include <emscripten.h>

#include <cstdlib>
#include <typeinfo>

namespace {
// clang-format off
EM_JS(void, TsThrow, (void* thrown), {
  throw thrown;
});
// clang-format on
}  // namespace

extern "C" void* __cxa_allocate_exception(size_t size) noexcept { return std::malloc(size); }

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info*, void (*)(void*)) {
  TsThrow(thrown);
  __builtin_unreachable();  // the script's throw leaves the code
}
