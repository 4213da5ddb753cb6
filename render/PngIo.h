#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "render/Image.h"

namespace ts {

// PNG files through libpng. Reading converts any PNG to 8-bit RGBA, or to grey when
// `grey` is set. Both return false and say why in `error`, naming the file.
bool ReadPng(const std::string& path, Image& out, std::string& error, bool grey = false);
bool WritePng(const std::string& path, const Image& image, std::string& error);

// Reads a PNG as 8-bit RGBA a row at a time, top first, without holding the whole image
// (unless the file is interlaced): `begin` learns the size first and may refuse it (false
// with the reason in `error`), then `row` sees every row once.
bool ReadPngRows(const std::string& path,
                 const std::function<bool(int width, int height, std::string& error)>& begin,
                 const std::function<void(int y, const uint8_t* rgba)>& row, std::string& error);

}  // namespace ts
