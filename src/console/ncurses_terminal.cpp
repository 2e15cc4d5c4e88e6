/*
 * Drives the terminal through curses' stdscr, which the constructor sets up and the destructor
 * ends. Drawing copies the model's characters, without their attributes, into that window, and one
 * refresh sends the changes.
 */
#include "console/ncurses_terminal.hpp"

// Interim backend: the full ncurses drawing and key decoding come next.
#include <curses.h>

namespace kavolt {

NcursesTerminal::NcursesTerminal() {
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
}

NcursesTerminal::~NcursesTerminal() { endwin(); }

void NcursesTerminal::present(const Screen& screen) {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      mvaddch(row - 1, column - 1, screen.at(row, column).character);
  move(screen.cursorRow - 1, (screen.cursorColumn > ScreenColumns ? ScreenColumns : screen.cursorColumn) - 1);
  refresh();
}

void NcursesTerminal::ringBell() { beep(); }

std::optional<Key> NcursesTerminal::nextKey(Duration timeout) {
  // Forever has its own branch because its count does not fit an int; curses waits without limit
  // on -1.
  wtimeout(stdscr, timeout == Forever ? -1 : static_cast<int>(timeout.count()));
  const int c = getch();
  if (c == ERR) return std::nullopt;
  // Curses' default newline mode turns Return (13) into '\n', so it is turned back here.
  return characterKey(static_cast<std::uint8_t>(c == '\n' ? 13 : c));
}

Terminal::Duration NcursesTerminal::now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace kavolt
