#pragma once

#include "app/core/AppOptions.h"

namespace ts {

// Plays the game in a desktop window (GLFW, GL ES 3, ALSA). With `options.script` it
// runs the script in the window instead and, with `options.screenshot`, writes the last
// frame as PNG. Returns the process exit code: the script's, 0 after play, 3 when the
// window or the scene cannot be opened.
int RunDesktop(const AppOptions& options);

}  // namespace ts
