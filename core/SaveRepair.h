#pragma once

#include <string>
#include <vector>

#include "platform/Store.h"

namespace ts::saved {

// Some timed sequences save their steps a moment apart: the inventory loses the item set
// on the statue at once but the statue's progress only 0.8 s or 2 s later, the blocks
// that fill the pool are saved 1.5 s before its water, and so on. A game closed between the two
// writes would come back half done, and in two cases (the chaos sphere, the warp crystal
// spent on a statue that never took them) could not be finished at all. Before a restore
// this writes what the interrupted sequence was about to write, so the store says what
// the player had already done; it returns the keys it wrote, for tests. (The candles'
// light, saved 1.8 s after they are solved, needs no help: their per-frame step runs the
// light sequence again after a restore.)
std::vector<std::string> CompleteInterrupted(Store& store);

}  // namespace ts::saved
