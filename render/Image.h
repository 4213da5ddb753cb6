#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts {

// An 8-bit image, rows top to bottom, `channels` bytes per pixel (1 grey, 4 RGBA).
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), pixels(size_t(w) * h * c) {}
  uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * channels]; }
  const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * channels]; }
};

}  // namespace ts
