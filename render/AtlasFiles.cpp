#include <fstream>
#include <sstream>

#include "render/PngIo.h"
#include "render/Renderer.h"

namespace ts {

namespace {
bool ReadText(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}
}  // namespace

bool LoadAtlasSet(const std::string& folder, AtlasSet& out, std::string& error) {
  std::string text;
  const std::string pictures = folder + "/pictures";
  const std::string glyphs = folder + "/glyphs";
  return ReadText(pictures + ".csv", text, error) &&
         ParsePictureIndex(text, pictures + ".csv", out.pictures, error) &&
         ReadPng(pictures + ".png", out.pictureImage, error) &&
         ReadText(glyphs + ".csv", text, error) &&
         ParseFontIndex(text, glyphs + ".csv", out.font, error) &&
         ReadPng(glyphs + ".png", out.glyphImage, error, true);
}

}  // namespace ts
