// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command line parsed, its action run (the row of command/command_options.hpp
// that it names) and printed, as the native program and the browser page
// both run one: the usage error, or the action's output and notes.

#include <cstdio>
#include <string>
#include <vector>

#include "plan/chirp_csv.hpp"

namespace kavolt {

// Whether a usage error ends with the hint to ask for --help: only where
// there is a command line to ask it on.
enum class HelpHint { Given, LeftOut };

// Runs `arguments` (without the program's name). What the action prints goes
// to `out`, which must take all of it, its messages to standard error; the
// dialogue is `dialogue`'s to run (none where there is no terminal for it, as
// in the page, which never asks for it). A CHIRP list's messages name at
// most `rowNoteLimit` rows of a kind (the page, which folds long lists
// itself, takes more). Returns the exit status.
int runArguments(const std::vector<std::string>& arguments, std::FILE* out, HelpHint hint, int (*dialogue)(),
                 std::size_t rowNoteLimit = MaxRowNotes);

}  // namespace kavolt
