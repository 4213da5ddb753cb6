// Compares a screenshot with its reference and probes single pixels:
//   ts_image_compare ACTUAL.png REFERENCE.png [--probes SCRIPT]
// A pixel differs when any channel is off by more than 24/255; the images match when at
// most 1 % of the pixels differ. Probe lines in SCRIPT read
//   # probe X Y RRGGBB [TOLERANCE] [what it guards]
// (X, Y in screenshot pixels) and each must hold in ACTUAL. Exit 0 when all holds.
// With REFERENCE missing, only the probes are checked and the exit code is 1.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "render/PngIo.h"

namespace {
constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferentShare = 0.01;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: ts_image_compare ACTUAL.png REFERENCE.png [--probes SCRIPT]\n");
    return 2;
  }
  std::string error;
  ts::Image actual, reference;
  if (!ts::ReadPng(argv[1], actual, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool ok = true;
  if (!ts::ReadPng(argv[2], reference, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    ok = false;
  } else if (actual.width != reference.width || actual.height != reference.height) {
    std::fprintf(stderr, "%s is %dx%d, the reference %s is %dx%d\n", argv[1], actual.width,
                 actual.height, argv[2], reference.width, reference.height);
    ok = false;
  } else {
    long differing = 0;
    for (int y = 0; y < actual.height; ++y)
      for (int x = 0; x < actual.width; ++x) {
        const uint8_t* a = actual.At(x, y);
        const uint8_t* r = reference.At(x, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(a[c]) - int(r[c])) > kChannelTolerance) {
            ++differing;
            break;
          }
      }
    double share = double(differing) / (double(actual.width) * actual.height);
    std::printf("%s: %.3f %% of the pixels differ from %s\n", argv[1], share * 100, argv[2]);
    if (share > kMaxDifferentShare) ok = false;
  }
  if (argc == 5) {
    std::ifstream in(argv[4]);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::istringstream words(line);
      std::string hash, probe, hex;
      int x, y, tolerance = 40;
      if (!(words >> hash >> probe) || hash != "#" || probe != "probe") continue;
      if (!(words >> x >> y >> hex) || hex.size() != 6) {
        std::fprintf(stderr, "%s:%d: expected '# probe X Y RRGGBB [TOLERANCE]'\n", argv[4], number);
        return 2;
      }
      std::string rest;
      if (words >> tolerance) std::getline(words, rest);
      unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
      int want[3] = {int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255};
      if (x < 0 || y < 0 || x >= actual.width || y >= actual.height) {
        std::fprintf(stderr, "%s:%d: probe (%d, %d) outside the %dx%d screenshot\n", argv[4],
                     number, x, y, actual.width, actual.height);
        ok = false;
        continue;
      }
      const uint8_t* p = actual.At(x, y);
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(int(p[c]) - want[c]) <= tolerance;
      if (!near) {
        std::fprintf(stderr, "%s:%d: pixel (%d, %d) is %02x%02x%02x, expected %s within %d%s\n",
                     argv[4], number, x, y, p[0], p[1], p[2], hex.c_str(), tolerance, rest.c_str());
        ok = false;
      }
    }
  }
  return ok ? 0 : 1;
}
