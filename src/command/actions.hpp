// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each action of the command line does, as its row of the options
// table (command/command_options.hpp) runs it: the input read from its file
// and checked against the settings given, the result returned, not
// written.

#include "command/command_line.hpp"
#include "command/command_output.hpp"

namespace kavolt {

CommandOutput runRead(const CommandLine& command);
CommandOutput runPlan(const CommandLine& command);
CommandOutput runCsv(const CommandLine& command);
CommandOutput runHex(const CommandLine& command);
CommandOutput runSrec(const CommandLine& command);
CommandOutput runCompare(const CommandLine& command);
CommandOutput runCard(const CommandLine& command);
CommandOutput runWiring(const CommandLine& command);
CommandOutput runHelp(const CommandLine& command);
CommandOutput runVersion(const CommandLine& command);

}  // namespace kavolt
