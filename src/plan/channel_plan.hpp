// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel plan as frequencies: the call sign and, for each of the 20
// channels, the transmit and receive frequency (or an empty entry). It is
// what an image, a CHIRP CSV file and a plan file have in common.

#include <array>
#include <optional>
#include <string>

#include "plan/channel_table.hpp"

namespace kavolt {

// The call sign's field: six characters, which the image's stamp holds too.
inline constexpr int CallSignLength = 6;
// The call sign for which the program refuses to work: its run shows the
// refusal page and makes no image.
inline constexpr const char* BarredCallSignValue = "N0CALL";

struct ChannelFrequencies {
  std::optional<int> txHertz;  // none: the entry is left empty
  std::optional<int> rxHertz;
};

struct ChannelPlan {
  std::string callSign;
  std::array<ChannelFrequencies, ChannelCount> channels;  // channel k at k - 1
};

// The plan file that makes the image for this plan, laid out as
// plan_file_layout.hpp says, each line ended by LF. Frequencies are written
// with four decimals, so every entry fits the eight characters kept.
std::string planFileText(const ChannelPlan& plan);

}  // namespace kavolt
