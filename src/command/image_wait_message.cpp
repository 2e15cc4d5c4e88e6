// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_wait_message.hpp"

#include <cstdio>

namespace kavolt {

std::string imageWaitMessage(const std::string& name) {
  return "waiting for " + name + ": another run is writing it";
}

void StandardErrorImageWait::begin(const std::string& name) {
  std::fprintf(stderr, "kavolt: %s\n", imageWaitMessage(name).c_str());
  std::fflush(stderr);
}

}  // namespace kavolt
