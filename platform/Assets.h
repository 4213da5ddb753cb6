#pragma once

// Shared assets. Scene content refers to them by name; code compares them by identity.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace ts {

// A picture of the UI atlas. The renderer fills in where it lies in the atlas.
struct Picture {
  std::string name;
  std::string file;  // SVG source, relative to the scene file
  Rect atlasRect;    // normalised texture coordinates, set by the renderer
};

// A surface drawn by the shader itself, in world coordinates: costs no download.
enum class Pattern { Plain, Plaster, Wood, Stone, Tiles, Metal, Water };
bool PatternFromName(const std::string& name, Pattern& out);
extern const char* const kPatternNames;  // "plain, plaster, ...", for error messages

// A shared material: changing its colour changes every renderer that uses it.
struct Material {
  std::string name;
  Color color;
  Picture* texture = nullptr;
  bool unlit = false;   // drawn at full brightness (glows, fires, signs)
  Color emission{0, 0, 0, 1};
  Pattern pattern = Pattern::Plain;
  float patternScale = 1;     // world units per plank, block or tile
  float patternStrength = 0.5f;  // 0 plain colour .. 1 the pattern at full contrast
};

// A sound clip. Clips are synthesised at start-up from a named recipe.
struct AudioClip {
  std::string name;
  std::string synth;            // recipe name
  std::vector<float> samples;   // mono, filled by the audio back end when it has one
  int sampleRate = 0;
};

}  // namespace ts
