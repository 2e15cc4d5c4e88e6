// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/screen_image_wait.hpp"

#include <chrono>
#include <new>

#include "textnum/text.hpp"

namespace kavolt {

// Tells the user on the console that another run holds the image file, waits in short steps that
// the caller repeats, and clears the notice at the end.
std::string imageWaitNotice(const std::string& name) {
  return "Wacht: " + name + " wordt nu door een ander programma geschreven. Ctrl+C stopt.";
}

void ScreenImageWait::begin(const std::string& name) { console_.showNotice(imageWaitNotice(shownName(name))); }

void ScreenImageWait::pause() {
  // With no typed keys there is none to watch for, so the base class's pause serves.
  if (!keysTyped_) return ImageWait::pause();
  console_.pauseForBreak(std::chrono::milliseconds(100));
}

void ScreenImageWait::end() noexcept {
  try {
    console_.withdrawNotice();
  } catch (const FatalError&) {
    // The terminal went away: nothing is left to put back.
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace kavolt
