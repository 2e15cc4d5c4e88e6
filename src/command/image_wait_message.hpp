// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run that waits for another run's image says so on standard error at
// once, whether it is to write the image or to read it back; a signal
// (Ctrl+C in the shell, kill) ends the wait and the run.

#include <string>

#include "image/image_wait.hpp"

namespace kavolt {

// The message, without the program's name, for the file `name` as a message
// shows it.
std::string imageWaitMessage(const std::string& name);

// Says imageWaitMessage on standard error, then sleeps between tries.
class StandardErrorImageWait final : public ImageWait {
 public:
  void begin(const std::string& name) override;
};

}  // namespace kavolt
