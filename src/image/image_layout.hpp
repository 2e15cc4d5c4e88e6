// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What goes where in the image, in the order the file is written: the fill
// pass over all 4096 offsets, the stamp, then each channel's transmit and
// receive byte. The file and the image held in memory (for its checksum,
// Intel HEX and S-records) are made from this one sequence.

#include <cstdint>
#include <functional>
#include <string>

#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// Ends the run unless the call sign field is the six characters the stamp
// takes.
void checkStampField(const FixedField& callSign);

// Calls `write` for every byte in the file's order, overwrites included.
// Ends the run as checkStampField does, or for a channel address outside
// the image below the stamp.
void forEachImageWrite(const FixedField& callSign, const ChannelTable& table,
                       const std::function<void(int offset, std::uint8_t byte)>& write);

// The 4096 bytes of the file once it is written.
std::string imageBytes(const FixedField& callSign, const ChannelTable& table);

}  // namespace kavolt
