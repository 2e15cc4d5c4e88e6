// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/frame_drawing.hpp"

#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "console/cp437.hpp"

// After the project's headers: curses' macros must not rewrite names in them.
#include <curses.h>

namespace kavolt {
namespace {

Palette startColours() {
  if (!has_colors() || start_color() != OK) return Palette::None;
  return paletteFor(COLORS, COLOR_PAIRS);
}

void define(const std::vector<PairDefinition>& pairs) {
  for (const PairDefinition& definition : pairs) {
    if (definition.pair == 0) assume_default_colors(definition.foreground, definition.background);
    else init_pair(definition.pair, definition.foreground, definition.background);
  }
}

// A glyph is drawn when the locale can encode it and it takes one cell;
// otherwise (a terminal without UTF-8, say) an ASCII look-alike stands in.
std::array<wchar_t, 256> glyphsOfLocale() {
  std::array<wchar_t, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    const auto glyph = static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(code)));
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const bool encodable = std::wcrtomb(encoded, glyph, &state) != static_cast<std::size_t>(-1);
    const bool oneCell = wcwidth(glyph) == 1;
    glyphs[code] =
        encodable && oneCell ? glyph : static_cast<wchar_t>(cp437AsciiStandIn(static_cast<std::uint8_t>(code)));
  }
  return glyphs;
}

cchar_t cursesCell(const Cell& cell, wchar_t glyph, const ColourPairs& colours) {
  const CellColours look = colours.coloursOf(cell.attribute);
  attr_t attributes = cell.attribute.blink ? A_BLINK : A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t result{};
  setcchar(&result, text, attributes, look.pair, nullptr);
  return result;
}

}  // namespace

static_assert(std::has_unique_object_representations_v<Cell>, "rows of cells are compared as memory");

std::optional<ChangedCells> changedCells(const ScreenRow& now, const ScreenRow& before) {
  if (std::memcmp(now.data(), before.data(), sizeof now) == 0) return std::nullopt;
  int first = 0;
  int last = ScreenColumns - 1;
  while (first <= last && now[first] == before[first]) ++first;
  while (last >= first && now[last] == before[last]) --last;
  return ChangedCells{first, last};
}

FrameDrawing::FrameDrawing() : colours_(startColours()), glyphs_(glyphsOfLocale()) { define(colours_.allPairs()); }

bool FrameDrawing::fits() const { return LINES >= ScreenRows && COLS >= ScreenColumns; }

void FrameDrawing::draw(const Screen& screen, bool full) {
  // A screen cleared in new colours is sent whole: a clear of the terminal
  // in those colours, then its text.
  if (const auto changed = colours_.adopt(colours_.pairZeroCombinationFor(screen, COLS, LINES)); !changed.empty()) {
    define(changed);
    full = true;
  }
  if (full) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  std::array<cchar_t, ScreenColumns> row;
  for (int r = 1; r <= ScreenRows; ++r) {
    const ScreenRow& cells = screen.cells[r - 1];
    ChangedCells span{0, ScreenColumns - 1};
    if (!full && drawnValid_) {
      const auto changed = changedCells(cells, drawn_.cells[r - 1]);
      if (!changed) continue;
      span = *changed;
    }
    for (int c = span.first; c <= span.last; ++c) row[c] = cursesCell(cells[c], glyphs_[cells[c].character], colours_);
    // Unlike add_wch this neither moves the cursor nor wraps, so the
    // bottom-right cell is written like any other.
    mvwadd_wchnstr(stdscr, r - 1, span.first, row.data() + span.first, span.last - span.first + 1);
  }
  wmove(stdscr, screen.cursorRow - 1, screen.shownCursorColumn() - 1);
  drawn_ = screen;
  drawnValid_ = true;
  // The frame goes out in one refresh, with the cursor hidden while it is
  // drawn: hidden before, shown (if at all) after.
  if (!screen.cursorVisible) setCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
  if (screen.cursorVisible) setCursorVisible(true);
}

void FrameDrawing::drawNotice() {
  drawnValid_ = false;
  // The notice comes in the colours of the start.
  define(colours_.adopt(StartCombination));
  werase(stdscr);
  clearok(curscr, TRUE);
  const std::string notice =
      "Maak het venster minstens 80 x 25 groot (nu " + std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
  // waddnstr wraps at the window's edge and stops at its end.
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), static_cast<int>(notice.size()));
  wmove(stdscr, 0, 0);
  setCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
}

void FrameDrawing::setCursorVisible(bool visible) {
  // curs_set() writes at once, in order with ncurses' own output.
  if (visible == cursorShown_) return;
  curs_set(visible ? 1 : 0);
  cursorShown_ = visible;
}

}  // namespace kavolt
