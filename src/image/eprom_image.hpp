#pragma once
// The EPROM image file: 4096 bytes for a 2732, named after the call sign.

#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// Writes <CALL>.BIN in the current directory from the six-character call
// sign field and the channel table; returns once the file is closed.
void writeEpromImage(const FixedField& callSign, const ChannelTable& table);

}  // namespace kavolt
