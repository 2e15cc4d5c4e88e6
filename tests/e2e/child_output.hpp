// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a child process of a test leaves: its standard output and error, read
// from pipes as they come (so neither pipe fills and stalls it), and how it
// ended. A child that has not ended within DefaultWait is killed.

#include <sys/types.h>

#include <string>

#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

struct ChildOutput {
  ExitStatus status;
  std::string out;
  std::string errors;
};

// Reads `out` and `err` (the parent's read ends; the write ends already
// closed here) until both end, closes them and reaps `child`. Throws, with
// what standard error held, when the child does not end in time.
ChildOutput collectChild(pid_t child, int out, int err);

}  // namespace kavolt::testing
