#pragma once

#include <string>

#include "render/Image.h"

namespace ts {

// PNG files through libpng. Reading converts any PNG to 8-bit RGBA, or to grey when
// `grey` is set. Both return false and say why in `error`, naming the file.
bool ReadPng(const std::string& path, Image& out, std::string& error, bool grey = false);
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace ts
