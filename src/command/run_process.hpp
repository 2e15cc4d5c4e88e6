// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as this process runs it: its arguments, standard output for
// what an action prints, and the standard streams' terminal for the
// dialogue. The run goes on in command/run_arguments.hpp, and an action's
// work in command/actions.hpp.

namespace kavolt {

// What main does; returns the exit status.
int runProcess(int argc, char** argv);

}  // namespace kavolt
