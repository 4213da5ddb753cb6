/*
 * Moves images between PNG files and memory through libpng, whole or a row at a time. The
 * whole-image reader uses libpng's simplified interface, while the row reader and the writer use
 * the classic one, where an error leaves by a long jump to a setjmp point. The row reader is
 * therefore split: ReadPngRows owns the file, buffers and messages, and ReadRows does the libpng
 * calls and hands each row to the caller's callback. Failures come back as false, with a text that
 * starts with the path.
 */
#include "render/PngIo.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ts {

namespace {
// unique_ptr skips its deleter when null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Lives in ReadPngRows, so the text outlasts the jump out of ReadRows. Longer messages are cut to
// 199 characters.
struct RowReadState {
  char message[200] = "";
};

// libpng requires that an error handler not return. The text is copied first, then control lands
// at the setjmp in ReadRows, which frees the libpng structs.
void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<RowReadState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

// Being set at all, this keeps libpng from printing warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// The libpng part, apart so that a long jump out of it skips no destructor: everything
// with one lives in the caller.
bool ReadRows(FILE* file, RowReadState& state,
              const std::function<bool(int, int, std::string&)>& begin,
              const std::function<void(int, const uint8_t*)>& row, std::vector<uint8_t>& buffer,
              std::vector<png_bytep>& rows, std::string& refusal) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(state.message, sizeof state.message, "out of memory");
    return false;
  }
  // Must come before the first call that can fail by jumping. Neither png nor info is assigned
  // after it, so both still hold their values when a jump lands here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Together these bring every colour type to four bytes a pixel: palettes and low-bit grey are
  // expanded, 16-bit samples cut to 8, grey tripled, and an opaque alpha added where there is
  // none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  // Checked after the update, which makes rowbytes describe the converted row: a 100-pixel row
  // must be 400 bytes.
  if (png_get_rowbytes(png, info) != size_t(width) * 4) {
    std::snprintf(state.message, sizeof state.message, "not convertible to RGBA");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (!begin(width, height, refusal)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (passes > 1) {
    // Interlaced rows are only complete after the last pass: the whole image it is.
    buffer.resize(size_t(width) * 4 * height);
    rows.resize(size_t(height));
    for (int y = 0; y < height; ++y) rows[size_t(y)] = &buffer[size_t(y) * width * 4];
    png_read_image(png, rows.data());
    for (int y = 0; y < height; ++y) row(y, rows[size_t(y)]);
  } else {
    // One row's buffer is reused, so the pointer given to the callback holds its row only during
    // that call.
    buffer.resize(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
      png_read_row(png, buffer.data(), nullptr);
      row(y, buffer.data());
    }
  }
  // Reads on to the end of the file, so damage after the pixels still gives false, though the
  // callback has seen every row by then.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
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
  // Reached only on success: a failed read leaves the caller's image untouched.
  out = std::move(result);
  return true;
}

bool ReadPngRows(const std::string& path,
                 const std::function<bool(int width, int height, std::string& error)>& begin,
                 const std::function<void(int y, const uint8_t* rgba)>& row, std::string& error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    error = path + ": cannot read";
    return false;
  }
  RowReadState state;
  std::vector<uint8_t> buffer;
  std::vector<png_bytep> rows;
  std::string refusal;
  if (ReadRows(f.get(), state, begin, row, buffer, rows, refusal)) return true;
  // A refusal by the callback is not damage, so its own reason takes the place of libpng's
  // message.
  error =
      path + (refusal.empty() ? ": damaged PNG: " + std::string(state.message) : ": " + refusal);
  return false;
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
  // One pass suffices as the file is not interlaced. The cast only fits libpng's parameter type.
  for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The closer ignores what fclose returns, so buffered bytes are pushed out here, where a full
  // disk can still be reported.
  if (std::fflush(f.get()) != 0) {
    error = path + ": cannot write PNG";
    return false;
  }
  return true;
}

}  // namespace ts
