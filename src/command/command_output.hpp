// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an action of the command line gives: its result for standard output,
// its notes for standard error, and the exit status.

#include <string>

#include "fatal/exit_status.hpp"
#include "textnum/note.hpp"

namespace kavolt {

struct CommandOutput {
  std::string out;
  Notes notes;
  int status = ExitSuccess;
};

// No result: the notes say why.
inline CommandOutput failedWith(Notes notes, int status = ExitFailure) { return {"", std::move(notes), status}; }

}  // namespace kavolt
