// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each line of a plan file holds: line 1 the call sign, lines 2 to 4
// empty (one for each guidance page), lines 5 to 44 the 40 entries in the
// order of the entry screen (transmit 1, receive 1, ... receive 20), nothing
// after line 44. The --plan writer and the reader of plan runs both go by it.

#include "plan/channel_table.hpp"

namespace kavolt {

inline constexpr int CallSignLine = 1;
inline constexpr int GuidancePageCount = 3;
inline constexpr int FirstPageLine = CallSignLine + 1;
inline constexpr int FirstEntryLine = FirstPageLine + GuidancePageCount;
inline constexpr int PlanLineCount = FirstEntryLine + 2 * ChannelCount - 1;
static_assert(PlanLineCount == 44);

// The line of channel k's transmit entry, or its receive entry.
constexpr int entryLine(int channel, bool receive) { return FirstEntryLine + 2 * (channel - 1) + (receive ? 1 : 0); }

}  // namespace kavolt
