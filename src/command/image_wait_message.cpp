// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_wait_message.hpp"

#include <cstdio>

namespace kavolt {

// Words the note for a run that must wait, and writes and flushes it before the wait begins.
Note imageWaitNote(const std::string& name) {
  return {NoteKind::Report, name, 0, 0, say("another run is writing it: waiting until it is done")};
}

void StandardErrorImageWait::begin(const std::string& name) {
  writeNote(imageWaitNote(name));
  std::fflush(stderr);
}

}  // namespace kavolt
