// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/ncurses_terminal.hpp"

#include <climits>
#include <deque>

#include "console/input_clock.hpp"
#include "console/ncurses/curses_screen.hpp"
#include "console/ncurses/frame_drawing.hpp"
#include "console/ncurses/terminal_input.hpp"
#include "console/ncurses/terminal_restore.hpp"
#include "console/ncurses/terminal_type.hpp"

// After the project's headers: curses' macros must not rewrite names in them.
#include <curses.h>

namespace kavolt {

// Made in the order of the start-up, undone in the opposite order.
struct NcursesTerminal::State {
  TerminalRestore restore;  // before newterm, so that ncurses leaves our handlers alone
  CursesScreen curses;
  FrameDrawing frames;
  TerminalInput input;
  std::deque<Key> pending;  // keys typed while the window was too small
  Screen shown;             // the model last presented
  bool haveShown = false;
  InputClock clock;
  // A run whose keys come from a plan leaves no screen of its own behind
  // when a signal ends it, as its normal end leaves none: neither a screen
  // cut off half-way nor a notice (of a wait for another run's image) that
  // no longer holds. A typed run's last screen stays, as the user saw it.
  bool clearOnSignal;

  State(int inputFd, int outputFd, TerminalKeys keys)
      : restore(inputFd, outputFd),
        curses(inputFd, outputFd, keys == TerminalKeys::SignalsOnly),
        input(inputFd, restore.waitMask()),
        clearOnSignal(keys == TerminalKeys::SignalsOnly) {
    restore.arm(curses.restoreBytes());
    curses.stayOnNormalScreen();
    frames.setCursorVisible(false);
  }

  void draw(bool full);
  void waitForRoom();
};

bool NcursesTerminal::canDrive(int outputFd) { return canDriveTerminalType(outputFd); }

NcursesTerminal::NcursesTerminal(int inputFd, int outputFd, TerminalKeys keys)
    : state_(std::make_unique<State>(inputFd, outputFd, keys)) {}

NcursesTerminal::~NcursesTerminal() {
  State& s = *state_;
  if (!s.input.gone()) doupdate();
  // The normal end leaves the last screen as the run left it (a report, or
  // the screen it cleared).
  if (s.clearOnSignal) s.restore.arm(s.curses.restoreBytes());
  s.restore.restoreNow(s.input.gone());
}

void NcursesTerminal::State::draw(bool full) {
  if (!frames.fits()) {
    frames.drawNotice();
    waitForRoom();
    if (input.gone()) return;
    full = true;
  }
  frames.draw(shown, full);
}

void NcursesTerminal::State::waitForRoom() {
  // The program waits here until the window is large enough. Keys typed
  // meanwhile are kept for later, in order.
  while (!frames.fits() && !input.gone()) {
    Key key;
    switch (input.readOnce(key)) {
      case TerminalInput::Read::Key: pending.push_back(key); break;
      case TerminalInput::Read::Resized:
        if (!frames.fits()) frames.drawNotice();
        break;
      case TerminalInput::Read::Nothing: input.await(-1); break;
    }
  }
}

void NcursesTerminal::present(const Screen& screen) {
  State& s = *state_;
  // From the first screen on, the terminal shows what the run drew: only
  // from here is there anything of the run's own to clear.
  if (!s.haveShown && s.clearOnSignal) s.restore.arm(s.curses.restoreBytes(true));
  s.shown = screen;
  s.haveShown = true;
  s.draw(false);
}

void NcursesTerminal::ringBell() { beep(); }

std::optional<Key> NcursesTerminal::nextKey(Duration timeout) {
  State& s = *state_;
  const Duration deadline = s.clock.deadlineAfter(timeout);
  for (;;) {
    if (!s.pending.empty()) {
      const Key key = s.pending.front();
      s.pending.pop_front();
      return key;
    }
    if (s.input.gone()) return s.clock.waitOnEndedInput(deadline, ErrorCode::DeviceIoError);
    Key key;
    switch (s.input.readOnce(key)) {
      case TerminalInput::Read::Key: return key;
      case TerminalInput::Read::Resized:
        if (s.haveShown) s.draw(true);
        continue;
      case TerminalInput::Read::Nothing: break;
    }
    if (timeout == Forever) {
      s.input.await(-1);
      continue;
    }
    const Duration left = deadline - now();
    if (left <= Duration::zero()) return std::nullopt;
    s.input.await(static_cast<int>(std::min<Duration::rep>(left.count(), INT_MAX)));
  }
}

Terminal::Duration NcursesTerminal::now() { return state_->clock.now(); }

}  // namespace kavolt
