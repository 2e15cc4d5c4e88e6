// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_wait.hpp"

#include <time.h>

namespace kavolt {

// A tenth of a second: the other run's whole image takes a few
// milliseconds, and a Ctrl+C shows its effect before a person notices.
void ImageWait::pause() {
  const timespec slice{0, 100'000'000};
  // A signal let through ends the process before this returns; one that
  // only interrupts ends the slice early, which is no harm.
  nanosleep(&slice, nullptr);
}

}  // namespace kavolt
