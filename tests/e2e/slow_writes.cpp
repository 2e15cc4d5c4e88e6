// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/slow_writes.hpp"

#include <unistd.h>

#include <cstdlib>

namespace kavolt::testing {

// Finds an strace that really works, by tracing /bin/true with it, and builds the arguments that
// slow a program's writes.
std::string workingStrace() {
  for (const char* candidate : {"/usr/bin/strace", "/bin/strace"}) {
    if (access(candidate, X_OK) != 0) continue;
    const std::string command = std::string(candidate) + " -o /dev/null /bin/true >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? candidate : "";
  }
  return {};
}

std::vector<std::string> slowImageWriteArguments(const std::string& program) {
  // The -f also traces threads and child processes; strace's own report is discarded to /dev/null.
  return {"-f", "-o", "/dev/null", "-e", "trace=pwrite64", "-e", "inject=pwrite64:delay_enter=200ms:when=1..10",
          program};
}

}  // namespace kavolt::testing
