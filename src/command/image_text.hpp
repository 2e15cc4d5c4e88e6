// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image's bytes as the tables of --read and --compare show them.

#include <cstdint>
#include <string>

namespace kavolt {

// The byte and the frequency it stands for, or what it is if none:
// " 56  145.0000 MHz", "255  unprogrammed", "100  no channel".
std::string byteCell(std::uint8_t byte);

// A printable character as it is, any other byte and the backslash as \xNN.
std::string visibleByte(char c);

// Printable characters as they are, every other byte and the backslash as
// \xNN; trailing blanks left out.
std::string visibleStamp(const std::string& stamp);

}  // namespace kavolt
