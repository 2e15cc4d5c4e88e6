// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An EPROM image read back: the stamp, the two data bytes of each channel at
// the addresses the radio reads, and the bytes that ought to be 255 but are
// not (a chip from another use, or a damaged dump).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/eprom_image.hpp"
#include "plan/channel_table.hpp"

namespace kavolt {

struct ChannelBytes {
  std::uint8_t tx = UnprogrammedByte;
  std::uint8_t rx = UnprogrammedByte;
};

struct ImageContents {
  std::string stamp;                                // the six bytes at 4089 to 4094, as they are
  std::array<ChannelBytes, ChannelCount> channels;  // channel k at k - 1
  std::vector<int> strayOffsets;                    // neither channel nor stamp, and not 255
};

// The contents of a 2732 image; none when `bytes` is not 4096 bytes long.
std::optional<ImageContents> decodeImage(std::string_view bytes);

}  // namespace kavolt
