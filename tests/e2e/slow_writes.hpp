// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program under strace, which delays its first positioned writes from
// outside: the image write, otherwise over in milliseconds, lasts long
// enough for something to happen in the middle of it.

#include <string>
#include <vector>

namespace kavolt::testing {

// The strace program, or "" when this machine has none that may trace
// (some containers forbid ptrace).
std::string workingStrace();

// The arguments to strace that run `program` with each of the first ten
// pwrite calls delayed by a fifth of a second.
std::vector<std::string> slowImageWriteArguments(const std::string& program);

}  // namespace kavolt::testing
