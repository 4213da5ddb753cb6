// The page has no environment, and the game reads none in the browser (the page names the
// language). Defined here, the C library's getenv is never linked, nor the start-up code
// that makes up an environment for it: 0.25 KB of script after brotli.
#include <stdlib.h>

char* getenv(const char* name) {
  (void)name;
  return NULL;
}
