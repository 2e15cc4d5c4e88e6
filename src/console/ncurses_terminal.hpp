#pragma once
// The terminal backend on ncurses: draws the screen model and reads keys,
// nothing more. Constructing it takes over the terminal; destroying it gives
// the terminal back with the program's last screen left on it.

#include "console/terminal.hpp"

namespace kavolt {

class NcursesTerminal final : public Terminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void present(const Screen& screen) override;
  void ringBell() override;
  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override;
};

}  // namespace kavolt
