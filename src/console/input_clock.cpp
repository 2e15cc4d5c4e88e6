// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/input_clock.hpp"

namespace kavolt {

// Time is the steady clock plus skipped_, which grows when a timed wait meets an ended input, so
// that deadlines taken from this clock still pass.
InputClock::Duration InputClock::now() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()) + skipped_;
}

InputClock::Duration InputClock::deadlineAfter(Duration timeout) const {
  return timeout == KeyInput::Forever ? KeyInput::Forever : now() + timeout;
}

std::optional<Key> InputClock::waitOnEndedInput(Duration deadline, ErrorCode error, SourcePlace where) {
  if (deadline == KeyInput::Forever) fatalError(error, where);
  // A deadline already past adds nothing, so the clock is never set back.
  if (const Duration left = deadline - now(); left > Duration::zero()) skipped_ += left;
  return std::nullopt;
}

}  // namespace kavolt
