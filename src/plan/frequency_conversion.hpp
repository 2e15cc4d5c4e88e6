#pragma once
// Frequency text to EPROM data byte: a fixed chain of number and text
// operations whose every precision and constant shows in the byte.

#include <cstdint>

#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// Writes txData and rxData of channels 1 to 20 from their frequency texts.
// A text that overflows or has a misfitting type mark ends the run, and the
// first such text in the order of the conversion decides the error.
void convertChannelPlan(ChannelTable& table);

}  // namespace kavolt
