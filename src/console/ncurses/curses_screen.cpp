// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/curses_screen.hpp"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "console/ncurses/escape_delay.hpp"
#include "console/ncurses/terminal_restore.hpp"
#include "console/ncurses/terminal_type.hpp"
#include "fatal/fatal_error.hpp"

// After the project's headers: curses' macros must not rewrite names in them.
#include <curses.h>
#include <term.h>

namespace kavolt {
namespace {

// ncurses reads and writes through stdio streams: the standard one for a
// standard descriptor, else a stream of its own on a duplicate, owned here.
template <typename Owned>
std::FILE* streamOn(int fd, std::FILE* standard, int standardFd, const char* mode, Owned& owned) {
  if (fd == standardFd) return standard;
  const int duplicate = dup(fd);
  if (duplicate < 0) return nullptr;
  owned.reset(fdopen(duplicate, mode));
  if (owned == nullptr) close(duplicate);
  return owned.get();
}

}  // namespace

void CursesScreen::DeleteScreen::operator()(::screen* screen) const { delscreen(screen); }

CursesScreen::CursesScreen(int inputFd, int outputFd, bool terminalSignals) : outputFd_(outputFd) {
  std::FILE* input = streamOn(inputFd, stdin, STDIN_FILENO, "r", ownInput_);
  std::FILE* output = streamOn(outputFd, stdout, STDOUT_FILENO, "w", ownOutput_);
  // The size comes from the terminal itself, even when LINES and COLUMNS
  // are set in the environment: those go stale on the first resize.
  use_tioctl(TRUE);
  if (input != nullptr && output != nullptr && canDriveTerminalType(outputFd))
    screen_.reset(newterm(nullptr, output, input));
  // What was made so far is released on the way out.
  if (screen_ == nullptr) fatalError(ErrorCode::DeviceUnavailable);
  if (terminalSignals) {
    cbreak();  // keys one by one; Ctrl+C and the quit key still send their signals
  } else {
    raw();  // Ctrl+C, Ctrl+S and Ctrl+Z arrive as characters
  }
  noecho();
  nonl();  // Enter arrives as 13, as on the PC
  intrflush(stdscr, FALSE);
  // ncurses would look for typed-ahead keys (two polls) before each frame
  // and cut the frame short if one waits: every frame goes out whole, and
  // the echo of a key comes sooner.
  typeahead(-1);
  set_escdelay(escapeDelayMs(std::getenv("ESCDELAY")));
  if (terminalSignals) {
    // Ctrl+Z would stop the programs beside this one in a pipeline
    // (`... | kavolt`) while this one, which cannot stop in the middle of
    // its screens, goes on: it suspends nothing (the modes saved at the
    // start come back at the end).
    termios modes{};
    if (tcgetattr(inputFd, &modes) == 0) {
      modes.c_cc[VSUSP] = _POSIX_VDISABLE;
      tcsetattr(inputFd, TCSANOW, &modes);
    }
  }
}

void CursesScreen::stayOnNormalScreen() {
  // curs_set sends out the queued switch to the alternate screen, and with
  // it all that ncurses has buffered: the switch back can go straight to
  // the terminal after it. It restores the cursor as the switch saved it,
  // so the cursor can be hidden only after.
  curs_set(1);
  if (const std::string enter = terminfoString("smcup"); !enter.empty())
    if (const std::string leave = terminfoString("rmcup"); !leave.empty()) writeAll(outputFd_, withoutPadding(leave));
}

std::string CursesScreen::restoreBytes(bool clearScreen) const {
  // The attributes off first, so that the clear blanks in the terminal's
  // own colours.
  return withoutPadding(terminfoString("sgr0") + (clearScreen ? terminfoString("clear") : std::string()) +
                        terminfoString("cnorm") + terminfoString("rmkx"));
}

}  // namespace kavolt
