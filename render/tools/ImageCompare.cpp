// Compares a screenshot with its reference and probes single pixels:
//   ts_image_compare ACTUAL.png REFERENCE.png [--probes SCRIPT]
// A pixel differs when any channel is off by more than 24/255; the images match when at
// most 1 % of the pixels differ. Probe lines in SCRIPT read
//   # probe X Y RRGGBB [TOLERANCE] [what it guards]
// (X, Y in screenshot pixels) and each must hold in ACTUAL. Exit 0 when all holds.
// With REFERENCE missing, only the probes are checked and the exit code is 1.
//   ts_image_compare --sheet OUT.png COLUMNS SHRINK IN.png...
// lays the pictures out in a grid, each shrunk SHRINK times, for a review at one glance.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/PngIo.h"

namespace {
constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferentShare = 0.01;
}  // namespace

int Sheet(int argc, char** argv) {
  const int columns = std::atoi(argv[3]), shrink = std::atoi(argv[4]);
  if (columns < 1 || shrink < 1) {
    std::fprintf(stderr, "--sheet: COLUMNS and SHRINK must be 1 or more\n");
    return 2;
  }
  std::vector<ts::Image> images;
  std::string error;
  int cellW = 0, cellH = 0;
  for (int i = 5; i < argc; ++i) {
    ts::Image im;
    if (!ts::ReadPng(argv[i], im, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    images.push_back(std::move(im));
  }
  // The narrowest picture sets the cell; wider ones (other screen sizes) shrink more.
  for (const ts::Image& im : images)
    if (!cellW || im.width / shrink < cellW) cellW = im.width / shrink;
  for (const ts::Image& im : images)
    cellH = std::max(cellH, im.height / std::max(1, im.width / cellW));
  if (images.empty()) return 2;
  const int gap = 8, cols = std::min(columns, int(images.size()));
  const int rows = (int(images.size()) + cols - 1) / cols;
  ts::Image sheet(cols * (cellW + gap) + gap, rows * (cellH + gap) + gap, 4);
  for (size_t p = 3; p < sheet.pixels.size(); p += 4) sheet.pixels[p] = 255;
  for (size_t i = 0; i < images.size(); ++i) {
    const ts::Image& im = images[i];
    const int shrink = std::max(1, im.width / cellW);
    const int ox = gap + int(i) % cols * (cellW + gap), oy = gap + int(i) / cols * (cellH + gap);
    // Each sheet pixel is the mean of the SHRINK x SHRINK block it stands for.
    for (int y = 0; y < im.height / shrink; ++y)
      for (int x = 0; x < im.width / shrink; ++x) {
        int sum[3] = {0, 0, 0};
        for (int dy = 0; dy < shrink; ++dy)
          for (int dx = 0; dx < shrink; ++dx) {
            const uint8_t* q = im.At(x * shrink + dx, y * shrink + dy);
            for (int c = 0; c < 3; ++c) sum[c] += q[c];
          }
        uint8_t* out = sheet.At(ox + x, oy + y);
        for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (shrink * shrink));
      }
  }
  if (!ts::WritePng(argv[2], sheet, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 6 && std::string(argv[1]) == "--sheet") return Sheet(argc, argv);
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
