// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait for another run's image, told on the screen: its last row says
// so, and how to stop it, from the first moment and is put back once the
// wait is over. In a typed run Ctrl+C ends the wait and the run, as at an
// input; in a run whose keys come from a plan the terminal's Ctrl+C is the
// signal it always is (console/ncurses/ncurses_terminal.hpp), which ends
// the wait and the run as at any other time, and clears the screen, the
// notice with it.

#include <string>

#include "console/console.hpp"
#include "image/image_wait.hpp"

namespace kavolt {

class ScreenImageWait final : public ImageWait {
 public:
  ScreenImageWait(Console& console, bool keysTyped) : console_(console), keysTyped_(keysTyped) {}
  void begin(const std::string& name) override;
  void pause() override;
  void end() noexcept override;

 private:
  Console& console_;
  bool keysTyped_;
};

// The notice for the image file `name` (escaped): what the last row says.
std::string imageWaitNotice(const std::string& name);

}  // namespace kavolt
