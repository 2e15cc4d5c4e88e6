// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run that waits for another run's image says so on standard error at
// once, whether it is to write the image or to read it back; a signal
// (Ctrl+C in the shell, kill) ends the wait and the run.

#include <string>

#include "image/image_wait.hpp"
#include "textnum/note.hpp"

namespace kavolt {

// The note about the file `name` (as the user or the call sign gave it).
Note imageWaitNote(const std::string& name);

// Writes imageWaitNote on standard error, then sleeps between tries.
class StandardErrorImageWait final : public ImageWait {
 public:
  void begin(const std::string& name) override;
};

}  // namespace kavolt
