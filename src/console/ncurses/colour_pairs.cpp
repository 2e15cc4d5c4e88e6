// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/colour_pairs.hpp"

#include <algorithm>

namespace kavolt {

// Maps PC colour attributes to curses pairs, with a palette chosen from the terminal's limits.
// Attributes become combinations, and combinations become pair numbers through a swap that depends
// on screenCombination_. Since adopt() changes that swap, cell colours worked out earlier may name
// the wrong pair, and the definitions it returns must reach curses before new cells are drawn.
Palette paletteFor(int colours, int colourPairs) {
  if (colours >= 16 && colourPairs >= 16 * 8) return Palette::Sixteen;
  if (colours >= 8 && colourPairs >= 8 * 8) return Palette::Eight;
  return Palette::None;
}

short cursesColour(int pc) {
  const int low = pc & 7;
  // Brown, 6 (binary 110), becomes 3 (011); yellow, 14, becomes 11.
  return static_cast<short>((pc & 8) | ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2));
}

int ColourPairs::combinationOf(const Attribute& colours) const {
  switch (palette_) {
    case Palette::Sixteen: return (colours.foreground & 15) * 8 + (colours.background & 7);
    // The bright bit is dropped here and comes back as bold in coloursOf(), so combinations stay
    // within 0 to 63.
    case Palette::Eight: return (colours.foreground & 7) * 8 + (colours.background & 7);
    case Palette::None: break;
  }
  return StartCombination;
}

short ColourPairs::pairNumber(int combination) const {
  // Tested first, so that combination 0 maps to pair 0 when it is itself the screen's. With 31
  // adopted, 31 gives 0, 0 gives 31 and 14 stays 14.
  if (combination == screenCombination_) return 0;
  if (combination == 0) return static_cast<short>(screenCombination_);
  return static_cast<short>(combination);
}

PairDefinition ColourPairs::definitionOf(int combination) const {
  return PairDefinition{pairNumber(combination), cursesColour(combination / 8), cursesColour(combination % 8)};
}

std::vector<PairDefinition> ColourPairs::allPairs() const {
  const int foregrounds = palette_ == Palette::Sixteen ? 16 : palette_ == Palette::Eight ? 8 : 0;
  std::vector<PairDefinition> pairs;
  for (int combination = 0; combination < foregrounds * 8; ++combination) pairs.push_back(definitionOf(combination));
  return pairs;
}

CellColours ColourPairs::coloursOf(const Attribute& colours) const {
  const bool bright = (colours.foreground & 8) != 0;
  switch (palette_) {
    case Palette::Sixteen: return CellColours{pairNumber(combinationOf(colours)), false};
    case Palette::Eight: return CellColours{pairNumber(combinationOf(colours)), bright};
    case Palette::None: break;
  }
  return CellColours{0, bright};
}

int ColourPairs::pairZeroCombinationFor(const Screen& screen, int columns, int rows) const {
  if (columns != ScreenColumns || rows != ScreenRows) return StartCombination;
  return combinationOf(screen.at(ScreenRows, ScreenColumns).attribute);
}

std::vector<PairDefinition> ColourPairs::adopt(int combination) {
  if (palette_ == Palette::None || combination == screenCombination_) return {};
  const int previous = screenCombination_;
  // Set before the loop, because definitionOf() numbers pairs by the new value.
  screenCombination_ = combination;
  std::vector<PairDefinition> changed;
  for (const int each : {combination, previous, 0}) {
    const PairDefinition definition = definitionOf(each);
    // With black on black on either side of the trade, one pair is named twice.
    if (std::find(changed.begin(), changed.end(), definition) == changed.end()) changed.push_back(definition);
  }
  return changed;
}

}  // namespace kavolt
