// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as a command: the command line decides between the dialogue
// and the actions that read an image or a channel list back.

#include "command/run_action.hpp"

namespace kavolt {

// What main does; returns the exit status.
int runCommand(int argc, char** argv);

}  // namespace kavolt
