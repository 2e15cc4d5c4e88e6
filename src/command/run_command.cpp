// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/run_command.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "command/command_line_run.hpp"
#include "command/standard_streams.hpp"

namespace kavolt {

// Passes the process's arguments on, with stdout for results and the standard streams for the
// dialogue.
int runCommand(int argc, char** argv) {
  // Argc 0 has no program name to skip.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return runCommandLine(arguments, stdout, HelpHint::Given, runOnStandardStreams);
}

}  // namespace kavolt
