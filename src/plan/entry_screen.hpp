#pragma once
// The channel entry screen: 40 frequency texts typed on one screen.

#include "console/console.hpp"
#include "plan/channel_table.hpp"

namespace kavolt {

// Takes transmit and receive frequency of channels 1 to 20, then converts them.
void enterChannelPlan(Console& console, ChannelTable& table);

}  // namespace kavolt
