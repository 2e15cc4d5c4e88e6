// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --card: an input's image as a channel card (picture/channel_card.hpp).

#include "command/command_line.hpp"
#include "command/command_output.hpp"
#include "command/input.hpp"

namespace kavolt {

// The card of an input of any kind that --read takes, its cells as --read
// writes them; the input's notes as --read gives them.
CommandOutput channelCardOfInput(const Input& input, const CommandLine& command);

}  // namespace kavolt
