// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up of ncurses on one terminal, and what it allocates: the
// stdio streams it reads and writes through and its SCREEN, all released
// again by the destructor. What the terminal and ncurses 6.4 do that
// matters here:
//
// - newterm queues the switch to the alternate screen (smcup), and endwin
//   switches back and moves the cursor to the bottom row. The program is to
//   leave its last screen behind, so it switches back at once and never
//   calls endwin; TerminalRestore gives the modes back instead.
// - The escape delay is 1000 ms unless set after newterm.

#include <cstdio>
#include <memory>
#include <string>

struct screen;  // ncurses' SCREEN

namespace kavolt {

class CursesScreen {
 public:
  // Starts ncurses with keys from `inputFd` and screens to `outputFd`, in
  // raw mode (or, with `terminalSignals`, in cbreak mode, where the
  // terminal's signal keys still send their signals), with the escape delay that ESCDELAY asks for (escapeDelayMs).
  // A terminal that cannot be set up ends the run with "Device unavailable"
  // (a fatal error); the caller has checked the type with
  // canDriveTerminalType().
  CursesScreen(int inputFd, int outputFd, bool terminalSignals = false);
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Back from the alternate screen that newterm has switched to, with the
  // cursor shown; only then may it be hidden.
  void stayOnNormalScreen();
  // What gives the terminal back as the user had it: attributes off, the
  // cursor shown, the keypad in the mode it was in; with `clearScreen`, the
  // screen cleared before the cursor comes back, in the terminal's own
  // colours. Bytes to write as they are, also from a signal handler:
  // without padding.
  std::string restoreBytes(bool clearScreen = false) const;

 private:
  struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
  };
  struct DeleteScreen {
    void operator()(::screen* screen) const;
  };
  // Declared in the order of making: what is made last goes first.
  std::unique_ptr<std::FILE, CloseStream> ownInput_;  // a stream opened here, if any
  std::unique_ptr<std::FILE, CloseStream> ownOutput_;
  std::unique_ptr<::screen, DeleteScreen> screen_;
  int outputFd_;
};

}  // namespace kavolt
