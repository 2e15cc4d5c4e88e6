// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/run_process.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "command/run_arguments.hpp"
#include "command/standard_streams.hpp"

namespace kavolt {

// Runs the process's arguments with stdout for results and runOnStandardStreams as the dialogue.
int runProcess(int argc, char** argv) {
  // Argc 3 gives two arguments, argc 0 an empty list.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return runArguments(arguments, stdout, HelpHint::Given, runOnStandardStreams);
}

}  // namespace kavolt
