#include "render/PngIo.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace ts {

namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool ReadPng(const std::string& path, Image& out, std::string& error, bool grey) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = path + ": cannot read PNG: " + img.message;
    return false;
  }
  img.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
  Image result(int(img.width), int(img.height), grey ? 1 : 4);
  if (!png_image_finish_read(&img, nullptr, result.pixels.data(), 0, nullptr)) {
    error = path + ": damaged PNG: " + img.message;
    png_image_free(&img);
    return false;
  }
  out = std::move(result);
  return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = path + ": cannot open for writing";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = path + ": out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = path + ": cannot write PNG";
    return false;
  }
  png_init_io(png, f.get());
  // Screenshots and atlases are written often while testing; speed beats size here.
  png_set_compression_level(png, 3);
  int type = image.channels == 1   ? PNG_COLOR_TYPE_GRAY
             : image.channels == 3 ? PNG_COLOR_TYPE_RGB
                                   : PNG_COLOR_TYPE_RGBA;
  png_set_IHDR(png, info, image.width, image.height, 8, type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(f.get()) != 0) {
    error = path + ": cannot write PNG";
    return false;
  }
  return true;
}

}  // namespace ts
