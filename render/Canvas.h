#pragma once

#include <string>

#include "platform/Math.h"

namespace ts {

enum class TextAlign { Left, Center, Right };
TextAlign TextAlignFromName(const std::string& name);  // "left", "right", else centre

// Flat drawing in screen pixels (origin top left), in the order of the calls: what the UI
// layer and the house adverts draw with.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(const Rect& r, Color color) = 0;
  // A picture of the atlas by key, tinted; false (and nothing drawn) when it is not there.
  virtual bool DrawPicture(const Rect& r, const std::string& key, Color tint) = 0;
  // Text wrapped to the rectangle's width and centred in its height; `size` is the em
  // size in pixels.
  virtual void DrawText(const Rect& r, const std::string& text, float size, Color color,
                        TextAlign align) = 0;
};

}  // namespace ts
