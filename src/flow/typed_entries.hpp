// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 40 entry lines of the entry screen as they were typed: the channel
// table keeps only each field's eight characters of the item, and what the
// user is told afterwards names the text that was typed.

#include <array>

#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

class TypedEntries {
 public:
  Text& line(int channel, bool receive) { return lines_.at(index(channel, receive)); }
  const Text& line(int channel, bool receive) const { return lines_.at(index(channel, receive)); }

 private:
  static std::size_t index(int channel, bool receive) {
    return 2 * static_cast<std::size_t>(channel - 1) + (receive ? 1 : 0);
  }
  std::array<Text, 2 * ChannelCount> lines_;
};

}  // namespace kavolt
