// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run does while another run holds its image file: it says so at
// once, lets the time pass, and stays open to being ended. Where the words
// go and what ends the wait (Ctrl+C typed at the terminal, or only a
// signal) is the caller's: the image file only decides when to wait (its
// WAITING state, charted in image/image_file.hpp).

#include <string>

namespace kavolt {

class ImageWait {
 public:
  virtual ~ImageWait() = default;
  // Once, as soon as the file turns out to be held; `name` is its path as
  // resolved, not yet escaped for a terminal.
  virtual void begin(const std::string& name) = 0;
  // Lets a short while pass before the file is tried again. The signals
  // from outside are let through meanwhile; it may end the run
  // (BreakRequested). This one sleeps.
  virtual void pause();
  // Once the wait is over, also when the run ends during it.
  virtual void end() noexcept {}
};

}  // namespace kavolt
