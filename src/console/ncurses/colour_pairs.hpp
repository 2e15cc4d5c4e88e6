// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the PC's colours are drawn with curses colour pairs. Pure logic: the
// backend hands what it says to init_pair and assume_default_colors.
//
// Curses numbers colours as ANSI does (1 red, 4 blue), the PC the other way
// round. A terminal of 8 colours shows bright foregrounds through bold and
// needs all 64 pairs, pair 0 included. Pair 0 cannot be defined like the
// others (assume_default_colors sets it), and it is what ncurses returns to
// after every frame and clears the terminal with: it takes the screen's own
// colours (those it was last cleared in), which then cost no bytes between
// frames.

#include <cstdint>
#include <vector>

#include "console/screen.hpp"

namespace kavolt {

enum class Palette : std::uint8_t {
  Sixteen,  // foregrounds 8 to 15 are colours of their own
  Eight,    // foregrounds 8 to 15 are 0 to 7 in bold (brown is dark yellow)
  None,     // monochrome: bright foregrounds in bold, nothing else
};

// The palette a terminal of `colours` colours and `colourPairs` pairs gets
// (after start_color; a terminal without colours has none of either).
Palette paletteFor(int colours, int colourPairs);

// The curses colour number of PC colour `pc` (0 to 15): bits 0 and 2 trade
// places, bit 3 (bright) means the same in both.
short cursesColour(int pc);

// A colour pair as curses is to know it, in curses colour numbers.
struct PairDefinition {
  short pair = 0;
  short foreground = 0;
  short background = 0;
  friend bool operator==(const PairDefinition&, const PairDefinition&) = default;
};

// How a cell of some PC colours is drawn.
struct CellColours {
  short pair = 0;
  bool bold = false;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

// Light grey on black: the terminal's colours at the start and at the end.
inline constexpr int StartCombination = pc::LightGrey * 8 + pc::Black;

// A combination is foreground * 8 + background. Pairs are numbered by
// combination, except that the screen's own colours and black on black
// trade places: the screen's colours take pair 0.
class ColourPairs {
 public:
  explicit ColourPairs(Palette palette) : palette_(palette) {}

  Palette palette() const { return palette_; }

  // Every pair the palette uses, as at the start; none in monochrome.
  std::vector<PairDefinition> allPairs() const;
  CellColours coloursOf(const Attribute& colours) const;

  // The combination pair 0 is to show while `screen` is drawn in a window
  // of `columns` x `rows`. Pair 0 is also the blank that clears the
  // terminal. In a window of exactly 80 x 25 it takes the colours the screen
  // was last cleared in (the bottom-right cell shows them, as nothing but a
  // clear writes there); in a larger one the terminal beyond the screen
  // shows light grey on black, as at the start. (A blank of another pair
  // would not do: ncurses loses track of the colours after clearing with
  // one.)
  int pairZeroCombinationFor(const Screen& screen, int columns, int rows) const;

  // Pair 0 takes `combination`. Returns the pairs to define again: pair 0
  // with the new colours, the old colours under their own number again,
  // black on black under the new colours' number (two pairs when either
  // side is black on black). None when nothing changes, and none in
  // monochrome.
  std::vector<PairDefinition> adopt(int combination);

 private:
  // The tests read which combination pair 0 shows now.
  friend struct ColourPairsProbe;

  int combinationOf(const Attribute& colours) const;
  short pairNumber(int combination) const;
  PairDefinition definitionOf(int combination) const;

  Palette palette_;
  int screenCombination_ = StartCombination;
};

}  // namespace kavolt
