#pragma once

#include <string>
#include <vector>

namespace ts {

// The game's sound clips, made from short envelopes of tones and noise at start-up so no
// sound file ships. Recipes: "unlock", "click", "airmagic", "freezemagic", "firemagic",
// "itemget".
const std::vector<std::string>& SynthRecipes();

// Mono samples in [-1, 1] for a recipe; false for an unknown recipe name. The same recipe
// and rate always give the same samples.
bool Synthesize(const std::string& recipe, int sampleRate, std::vector<float>& out);

}  // namespace ts
