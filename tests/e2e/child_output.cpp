// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/child_output.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace kavolt::testing {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

// Polls both pipes in slices of 100 ms, so the deadline is looked at even while the child writes
// nothing. A timeout or a failed poll just goes round again until then.
void readBoth(int out, int err, ChildOutput& output, Deadline deadline) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    if (::poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        // poll() passes over a negative descriptor and clears its revents, so the pipe that has
        // ended no longer wakes the loop while the other is still read.
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? output.out : output.errors).append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
}

}  // namespace

ChildOutput collectChild(pid_t child, int out, int err) {
  ChildOutput output;
  // One deadline covers both the reading and the wait for the exit.
  const Deadline deadline = std::chrono::steady_clock::now() + DefaultWait;
  readBoth(out, err, output, deadline);
  ::close(out);
  ::close(err);
  int status = 0;
  pid_t reaped;
  // waitpid() comes before the clock, so a child that has ended is reaped even when reading used
  // up the time.
  while ((reaped = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    ::usleep(10000);
  // Still running: SIGKILL cannot be caught, so the blocking wait returns and leaves no zombie.
  if (reaped == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    throw std::runtime_error("the program did not end:\n" + output.errors);
  }
  output.status = WIFEXITED(status) ? exitedWith(WEXITSTATUS(status)) : killedBy(WTERMSIG(status));
  return output;
}

}  // namespace kavolt::testing
