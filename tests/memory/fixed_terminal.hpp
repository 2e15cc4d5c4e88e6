// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A terminal for runs whose memory is made to run out: keys from a text
// given in advance, screens kept by copy, so that while the run goes on only
// the program's own allocations can fail.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.hpp"

namespace kavolt::testing {

// Keys from a text given in advance, screens kept by copy: a terminal that
// takes no memory while the run goes on, so that only the program's own
// allocations fail. After its script it is a user who presses a key
// whenever the program waits without a time limit.
class FixedTerminal final : public Terminal {
 public:
  explicit FixedTerminal(std::string_view keys) : keys_(keys) {}

  std::optional<Key> nextKey(Duration timeout) override {
    if (next_ < keys_.size()) {
      const char c = keys_[next_++];
      return characterKey(c == '\n' ? 13 : static_cast<std::uint8_t>(c));
    }
    if (timeout != Forever) {
      now_ += timeout;
      return std::nullopt;
    }
    if (++latePresses_ > 1000) std::abort();  // a run that keeps asking: no report would come
    now_ += Duration(1000);
    return characterKey('k');
  }
  Duration now() override { return now_; }
  void present(const Screen& screen) override { shown_ = screen; }
  void ringBell() override {}
  void screenComplete(const Screen& screen) override { completed_ = screen; }

  // The screen the run ended with.
  const Screen& last() const { return completed_; }

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
  Duration now_{0};
  int latePresses_ = 0;
  Screen shown_;
  Screen completed_;
};

// Whether a row begins with `start`; read cell by cell, as there may be no
// memory left for a row's text.
inline bool showsRow(const Screen& screen, std::string_view start) {
  for (int row = 1; row <= ScreenRows; ++row) {
    bool same = start.size() <= static_cast<std::size_t>(ScreenColumns);
    for (std::size_t i = 0; same && i < start.size(); ++i)
      same = screen.at(row, static_cast<int>(i) + 1).character == static_cast<std::uint8_t>(start[i]);
    if (same) return true;
  }
  return false;
}

// The call sign, the three pages, one channel; every other entry empty.
inline std::string typicalRun() {
  std::string keys = "pa0xxx\nabc145.000\n145.600\n";
  keys.append(38, '\n');
  return keys;
}

}  // namespace kavolt::testing
