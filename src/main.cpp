// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "command/run_command.hpp"
#include "fatal/exit_status.hpp"

namespace {

// A standard descriptor that was closed at start (`kavolt <&-`, `>&-`)
// would go to the first file the run opens: the terminal opened again,
// whose keys would then be read as a plan, or the image, into which the
// screens would then be written. Each gets /dev/null first; false when not
// even that can be opened.
bool openClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open, so the open takes this one.
    if (open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) return false;
  }
  return true;
}

// As coreutils' close_stdout does for its output: a message that did not
// reach standard error (a full disk, a closed pipe) leaves whoever started
// the run without its warning or its reason, so a success is no success.
int checkedStandardError(int status) {
  const bool lost = std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
  return lost && status == kavolt::ExitSuccess ? kavolt::ExitFailure : status;
}

}  // namespace

int main(int argc, char** argv) {
  if (!openClosedStandardDescriptors()) return kavolt::ExitFailure;
  try {
    return checkedStandardError(kavolt::runCommand(argc, argv));
  } catch (const std::bad_alloc&) {
    // Not even the console could be set up; a run that got that far has
    // shown its own report.
    std::fputs("kavolt: out of memory\n", stderr);
    return kavolt::ExitFailure;
  }
}
