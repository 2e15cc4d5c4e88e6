// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the terminal's colour pairs hold beyond what a cell is drawn with.

#include "console/ncurses/colour_pairs.hpp"

namespace kavolt {

struct ColourPairsProbe {
  // The combination that pair 0 shows now.
  static int screenCombination(const ColourPairs& pairs) { return pairs.screenCombination_; }
};

}  // namespace kavolt
