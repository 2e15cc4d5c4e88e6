// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait for another run's image, told on the screen: its last row says
// so from the first moment and is put back once the wait is over. In a
// typed run Ctrl+C ends the wait and the run, as at an input; a run whose
// keys come from a plan can only be ended by a signal, as at any time.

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
std::string imageWaitNotice(const std::string& name, bool keysTyped);

}  // namespace kavolt
