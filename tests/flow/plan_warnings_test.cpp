// SPDX-License-Identifier: GPL-3.0-or-later
// The closing report's line on the empty entries: which channels and halves
// it names, how it joins them, and whether it says "is" or "are".

#include "flow/plan_warnings.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

namespace kavolt {
namespace {

struct EmptyCase {
  std::set<int> emptyChannels;   // both entries left empty
  std::set<int> emptyTransmits;  // only the transmit entry left empty
  std::set<int> emptyReceives;   // only the receive entry left empty
  const char* said;              // up to the frequency; nullptr: no line at all
  const char* why;
};

// The channels of runs from a first to a last one.
std::set<int> channels(std::initializer_list<std::pair<int, int>> runs) {
  std::set<int> numbers;
  for (const auto& [first, last] : runs)
    for (int k = first; k <= last; ++k) numbers.insert(k);
  return numbers;
}

// Every entry filled with 145.500 except those `c` leaves empty, as the
// entry screen stores an empty entry: eight blanks.
ChannelTable tableOf(const EmptyCase& c) {
  ChannelTable table;
  for (int k = 1; k <= ChannelCount; ++k) {
    ChannelRecord& channel = table.channel(k);
    const bool both = c.emptyChannels.contains(k);
    assignToField(both || c.emptyTransmits.contains(k) ? "" : "145.500", channel.txFrequency);
    assignToField(both || c.emptyReceives.contains(k) ? "" : "145.500", channel.rxFrequency);
  }
  return table;
}

TEST(EmptyEntriesWarning, NamesTheEmptyChannelsAndHalvesInOneLine) {
  // clang-format off
  const EmptyCase cases[] = {
      {{}, {}, {}, nullptr, "every entry filled: nothing to say"},
      {{20}, {}, {}, "channel 20 is empty", "one channel: singular"},
      {{}, {1}, {}, "channel 1 transmit is empty", "one half on its own: singular, with its direction"},
      {{}, {1}, {2}, "channel 1 transmit and channel 2 receive are empty", "two halves and no whole channel: plural"},
      {channels({{2, 2}, {5, 5}, {7, 20}}), {}, {}, "channels 2, 5 and 7 to 20 are empty",
       "single channels apart, then a run"},
      {channels({{3, 5}}), {1}, {2}, "channels 3 to 5, channel 1 transmit and channel 2 receive are empty",
       "the whole channels first, then the halves"},
      {channels({{1, 20}}), {}, {}, "channels 1 to 20 are empty", "nothing typed at all"},
  };
  // clang-format on
  for (const EmptyCase& c : cases) {
    const std::optional<Note> warning = emptyEntriesWarning(tableOf(c));
    if (c.said == nullptr) {
      EXPECT_FALSE(warning.has_value()) << c.why << ": " << warning->text;
      continue;
    }
    ASSERT_TRUE(warning.has_value()) << c.why;
    EXPECT_EQ(warning->kind, NoteKind::Warning) << c.why;
    EXPECT_EQ(warning->text, std::string(c.said) + ": the radio tunes 144.4125 MHz there") << c.why;
  }
}

}  // namespace
}  // namespace kavolt
