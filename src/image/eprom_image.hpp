// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The EPROM image file: 4096 bytes for a 2732, named after the call sign.
// Offset n of the file is the byte at EPROM address n: 255 everywhere, the
// call sign stamped at 4089 to 4094, each channel's two data bytes at its
// two addresses.

#include <cstdint>

#include "image/file_system_calls.hpp"
#include "image/image_wait.hpp"
#include "plan/channel_plan.hpp"
#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

inline constexpr int EpromSize = 4096;
// What a blank chip reads, and the radio where no channel lies.
inline constexpr std::uint8_t UnprogrammedByte = 255;
inline constexpr int StampOffset = 4089;  // call sign characters 1 to 6 at 4089 to 4094

// Writes <CALL>.BIN in the current directory from the six-character call
// sign field and the channel table; returns once the file is closed. While
// another run holds the file, `wait` says so and lets the time pass.
void writeEpromImage(const FixedField& callSign, const ChannelTable& table, ImageWait& wait);
// The same through the given operating-system calls.
void writeEpromImage(const FixedField& callSign, const ChannelTable& table, FileSystemCalls& calls, ImageWait& wait);

}  // namespace kavolt
