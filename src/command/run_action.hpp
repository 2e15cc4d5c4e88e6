// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The actions of the command line that read an image or a channel list back,
// apart from the terminals, so that the browser page runs the same ones.

#include "command/command_line.hpp"
#include "command/command_output.hpp"

namespace kavolt {

// Any action but the dialogue, with the input read from its file; what it
// prints is returned, not written.
CommandOutput runAction(const CommandLine& command);

// What an action says of the input `file` that cannot be read, and why.
CommandOutput unreadableInput(const std::string& file, const std::string& reason);

}  // namespace kavolt
