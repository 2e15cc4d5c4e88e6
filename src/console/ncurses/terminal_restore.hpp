// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Giving the terminal back, also when a signal ends the process: any signal
// whose default action ends it (fatal/ending_signals.hpp), at any moment
// from before curses changes a mode to after the modes are back. ncurses'
// own SIGINT and SIGTERM handlers call endwin(), which is not safe in a
// signal handler (and would switch screens and move the cursor). Ours only
// write bytes prepared in advance, as far as the terminal takes them at
// once (one that takes no output must not keep the signal from ending the
// run), and reset the modes saved at start, then let the signal end the
// process as it would have. A signal handler can
// reach nothing but static data: the record it works from is the one
// global of the program, and it lives in terminal_restore.cpp.

#include <signal.h>

#include <cstddef>
#include <string_view>

namespace kavolt {

// Writes all of `bytes` to `fd`, as far as the terminal takes them; safe in
// a signal handler.
void writeAll(int fd, std::string_view bytes);

// The handlers, installed for the lifetime of the object; at most one
// exists at a time.
class TerminalRestore {
 public:
  // Saves the modes of both descriptors and installs the handlers, which
  // put those modes back from now on: before newterm, which leaves handlers
  // that are already set alone, and before curses changes a mode. From here
  // on SIGWINCH is blocked except inside a wait that uses waitMask().
  TerminalRestore(int inputFd, int outputFd);
  // Puts back the handlers and the signal mask found at the start.
  ~TerminalRestore();
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  // From now on an ending signal also writes a CAN (it abandons an escape
  // sequence that the signal cut off half-way), then `bytes`, before it
  // restores the modes.
  void arm(std::string_view bytes);
  // The normal end: `bytes` of arm() go out unless `terminalGone`, the
  // modes are restored, and only then do signals stop restoring: one that
  // comes meanwhile does the same again, which does no harm.
  void restoreNow(bool terminalGone);

  // The signal mask to sleep in: the one found at the start, with SIGWINCH
  // let through (see the constructor).
  const sigset_t& waitMask() const { return waitMask_; }

 private:
  // By signal number.
  struct sigaction previousActions_[NSIG] = {};
  bool installed_[NSIG] = {};
  struct sigaction previousStop_ = {};
  sigset_t previousMask_{};
  sigset_t waitMask_{};
};

}  // namespace kavolt
