// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of a key input that reads a real stream, and what a wait for a
// key means once that stream has ended (a plan file read to its end, a
// terminal that hung up). No key can come any more: a wait without limit
// could never end, so it fails with the input's own error; a timed wait is
// over at once. Nobody is left to watch the screen either, so the clock
// jumps over the wait instead of the run sleeping through it, and timed
// pauses still see their time go by.

#include <optional>

#include "console/terminal.hpp"
#include "fatal/fatal_error.hpp"

namespace kavolt {

class InputClock {
 public:
  using Duration = KeyInput::Duration;

  // The steady clock, plus every wait jumped over.
  Duration now() const;
  // When a wait of `timeout` from now is over; Forever stays Forever.
  Duration deadlineAfter(Duration timeout) const;
  // The wait until `deadline` on an input that has ended: fails with
  // `error`, reported at `where`, when the wait has no limit; otherwise the
  // clock jumps to the deadline and no key came.
  std::optional<Key> waitOnEndedInput(Duration deadline, ErrorCode error, SourcePlace where = SourcePlace::current());

 private:
  Duration skipped_{0};
};

}  // namespace kavolt
