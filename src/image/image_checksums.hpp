// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checksums an EPROM programmer shows for the buffer it loaded or read
// from a chip, so that a file and a burned chip can be compared by eye.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavolt {

// The sum of all bytes, kept to 16 bits: what most programmers show.
std::uint16_t byteSum(std::string_view bytes);
// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320), as `crc32`
// and the programmers that offer a second checksum compute it.
std::uint32_t crc32(std::string_view bytes);
// "checksum 3A5F, CRC-32 1C291CA3": both, in upper-case hex digits.
std::string checksumText(std::string_view bytes);

}  // namespace kavolt
