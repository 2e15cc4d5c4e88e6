#pragma once
// The program as a command: the command line decides between the dialogue
// and the actions that read an image or a channel list back.

#include <string>
#include <vector>

#include "command/command_line.hpp"
#include "command/read_back.hpp"

namespace kavolt {

// What main does; returns the exit status.
int runCommand(int argc, char** argv);

// Any action but the dialogue, with the input read from its file; what it
// prints is returned, not written.
CommandOutput runAction(const CommandLine& command);

}  // namespace kavolt
