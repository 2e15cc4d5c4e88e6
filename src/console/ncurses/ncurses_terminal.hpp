// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal backend on ncurses: draws the screen model and reads keys,
// nothing more. Constructing it takes over the terminal; destroying it gives
// the terminal back with the program's last screen left on it, the cursor
// shown and every mode as it was, and releases what ncurses allocated.
// SIGINT, SIGTERM, SIGHUP and SIGQUIT from outside, and the signals of a
// crash, give the terminal back too before they end the process: a typed
// run's last screen left on it, a plan run's screen cleared. Glyphs
// and keys follow the character type of the locale in force (UTF-8 or one
// byte a character).

#include <memory>

#include "console/terminal.hpp"

namespace kavolt {

// What the terminal's keyboard is for. A typed run reads every key as the
// dialogue's, Ctrl+C, Ctrl+Z and the quit key among them. A run whose keys
// come from a plan reads none of it: there the terminal's own Ctrl+C and
// quit key stay what they are in any program, SIGINT and SIGQUIT, which end
// the run (while it waits for its plan's lines or for another run's image
// as at any other moment), terminal given back cleared, as the run's
// normal end leaves it.
enum class TerminalKeys { Dialogue, SignalsOnly };

class NcursesTerminal final : public Terminal {
 public:
  // Whether the terminal on `outputFd` is of a type this backend can drive:
  // one that terminfo knows (TERM) and that has cursor addressing, which
  // dumb has not.
  static bool canDrive(int outputFd);

  // Keys come from `inputFd` and screens go to `outputFd`, two descriptors
  // of the same terminal. A terminal that cannot be set up ends the run
  // with "Device unavailable", thrown as a fatal error.
  explicit NcursesTerminal(int inputFd = 0, int outputFd = 1, TerminalKeys keys = TerminalKeys::Dialogue);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen) override;
  void ringBell() override;
  // Keys the PC cannot type ring the bell here and are not delivered. When
  // the terminal has gone away, a wait without limit ends the run with
  // "Device I/O error" and a timed wait is over at once: the clock jumps over it.
  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kavolt
