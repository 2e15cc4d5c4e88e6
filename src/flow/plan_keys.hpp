// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogue's keys from a plan file. A line is read, and checked for
// its place in the plan, only when the dialogue waits for a key and the last
// line's keys are all taken; its characters and an Enter are then the keys.
// So the input is read no further than the dialogue goes, the first fault
// in line order is the one reported, and a refusal or a failed run stops
// reading. A plan holds no key presses between its lines: a timed wait is
// over at once, its time jumped over instead of slept.

#include <cstddef>

#include "console/input_clock.hpp"
#include "console/input_lines.hpp"
#include "console/terminal.hpp"
#include "textnum/text.hpp"

namespace kavolt {

class PlanFileKeys final : public KeyInput {
 public:
  explicit PlanFileKeys(InputLines& lines) : lines_(lines) {}

  // Throws PlanFault for a line that cannot be taken, a plan that ends
  // early and one that goes on after its last line (checked as soon as the
  // last line is taken, before any image is written).
  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override;

  // The dialogue is over (a report follows): no line is read any more, and
  // a wait without limit fails with "Input past end".
  void close() { closed_ = true; }

 private:
  void takeLine();

  InputLines& lines_;
  Text keys_;  // the current line's characters, then '\r' for its Enter
  std::size_t next_ = 0;
  int linesTaken_ = 0;
  bool closed_ = false;
  InputClock clock_;
};

}  // namespace kavolt
