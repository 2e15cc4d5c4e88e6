// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An in-memory terminal for tests: keys are scripted in advance, each at a
// moment of a virtual clock, so that timed waits run instantly and exactly.

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal.hpp"

namespace kavolt::testing {

// Thrown when the program waits for a key that the script does not hold.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for a key the script does not hold") {}
};

class ScriptedTerminal : public Terminal {
 public:
  // Keys pressed at the moment `at` of the virtual clock (default: at the
  // start, so they are waiting from the first read on).
  void press(Key key, Duration at = Duration::zero());
  // Each character a key; '\n' is Enter.
  void type(std::string_view characters, Duration at = Duration::zero());
  // `characters` followed by Enter.
  void typeLine(std::string_view characters, Duration at = Duration::zero());

  void present(const Screen& screen) override;
  void ringBell() override { ++bells_; }
  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override { return now_; }

  int bells() const { return bells_; }
  int presents() const { return presents_; }
  // The screen as last drawn, and every screen drawn so far in order.
  const Screen& presented() const { return presented_; }
  const std::vector<Screen>& history() const { return history_; }
  bool allKeysRead() const { return script_.empty(); }

 private:
  struct Press {
    Key key;
    Duration at;
  };
  std::deque<Press> script_;
  Duration now_{0};
  Screen presented_;
  std::vector<Screen> history_;
  int bells_ = 0;
  int presents_ = 0;
};

}  // namespace kavolt::testing
