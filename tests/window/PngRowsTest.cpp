// The row-by-row PNG reader the picture atlas is decoded with (desktop builds only).
#ifdef TS_HAVE_PNG

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "render/PngIo.h"

namespace ts {
namespace {

class PngRows : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's files.
  std::string Path(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("ts_pngrows_") + std::to_string(::getpid()) + "_" + name))
        .string();
  }
  // Reads every row into one image; false with the reason.
  bool ReadAll(const std::string& path, Image& out, std::string& error) {
    // The first callback receives the size before any row and may refuse it by returning false.
    // Here it allocates the image, which the second callback relies on when it copies each row of
    // width * 4 bytes.
    return ReadPngRows(
        path,
        [&](int w, int h, std::string&) {
          out = Image(w, h, 4);
          return true;
        },
        [&](int y, const uint8_t* rgba) {
          std::copy(rgba, rgba + size_t(out.width) * 4, out.At(0, y));
        },
        error);
  }
};

TEST_F(PngRows, RowsComeTopFirstAsRgbaWhateverTheFileHolds) {
  for (int channels : {4, 1}) {
    Image src(5, 3, channels);
    // In the four-channel case alpha varies as well, so a reader that multiplied or dropped it
    // would be noticed.
    for (size_t i = 0; i < src.pixels.size(); ++i) src.pixels[i] = uint8_t(i * 7);
    const std::string path = Path("src.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, src, error)) << error;
    Image back;
    ASSERT_TRUE(ReadAll(path, back, error)) << error;
    ASSERT_EQ(back.width, 5);
    ASSERT_EQ(back.height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const uint8_t* p = back.At(x, y);
        const uint8_t* s = src.At(x, y);
        if (channels == 4) {
          EXPECT_EQ(std::vector<uint8_t>(p, p + 4), std::vector<uint8_t>(s, s + 4));
        } else {
          // A grey value is repeated in red, green and blue, and alpha is opaque.
          EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{s[0], s[0], s[0], 255}));
        }
      }
    std::filesystem::remove(path);
  }
}

TEST_F(PngRows, BadFilesAndRefusedSizesSayWhyAndWhere) {
  Image src(16, 16, 4);
  const std::string good = Path("good.png"), cut = Path("cut.png"), text = Path("text.png");
  std::string error;
  ASSERT_TRUE(WritePng(good, src, error)) << error;
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each temporary stream closes at the end of its statement, so the file is complete before it is
  // read.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(text) << "not a picture";

  Image out;
  for (const std::string& bad : {cut, text, Path("missing.png")}) {
    // Without this the message of the previous file could be mistaken for this one's.
    error.clear();
    EXPECT_FALSE(ReadAll(bad, out, error)) << bad;
    // Found at position 0 means the message begins with the path.
    EXPECT_EQ(error.rfind(bad, 0), 0u) << error;
  }
  error.clear();
  // The callback gives only the reason; the reader puts the path and a colon before it.
  EXPECT_FALSE(ReadPngRows(
      good,
      [](int, int, std::string& why) {
        why = "is the wrong size";
        return false;
      },
      [](int, const uint8_t*) { FAIL() << "no row after a refusal"; }, error));
  EXPECT_EQ(error, good + ": is the wrong size");
  for (const std::string& p : {good, cut, text}) std::filesystem::remove(p);
}

}  // namespace
}  // namespace ts

#endif
