#pragma once
// The terminal backend on ncurses: draws the screen model and reads keys,
// nothing more. Constructing it takes over the terminal; destroying it gives
// the terminal back with the program's last screen left on it, the cursor
// shown and every mode as it was. SIGINT, SIGTERM, SIGHUP and SIGQUIT from
// outside, and the signals of a crash, do the same before they end the
// process.

#include <memory>

#include "console/terminal.hpp"

namespace kavolt {

class NcursesTerminal final : public Terminal {
 public:
  // Keys come from `inputFd` and screens go to `outputFd`, two descriptors
  // of the same terminal.
  explicit NcursesTerminal(int inputFd = 0, int outputFd = 1);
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
