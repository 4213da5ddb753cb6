#include <cstdio>

int main(int argc, char** argv) {
  std::puts("three-spells: not yet");
  return 0;
}
