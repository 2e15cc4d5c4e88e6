// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/command_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "e2e/child_output.hpp"

namespace kavolt::testing {
namespace {

// Runs a command line to its end and returns its status and output. Both public functions only
// build an argument vector; the shared helper forks, wires three pipes to the child, feeds and
// closes its input, then leaves reading to collectChild. Failures after the fork show up as exit
// statuses, not exceptions.
CommandRun runProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      const CommandInput& input) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    // Opened before the chdir, so a relative path counts from the caller's directory; the returned
    // `out` then stays empty.
    const int output = input.standardOutputFile
                           ? ::open(input.standardOutputFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                           : out[1];
    ::dup2(output, 1);
    ::dup2(err[1], 2);
    // The child keeps no pipe end of its own: its input ends when ours closes.
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    ::setenv("KAVOLT", KAVOLT_BINARY, 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  // The inputs are small: they fit in the pipe before anything is read.
  [[maybe_unused]] const ssize_t written = ::write(in[1], input.standardInput.data(), input.standardInput.size());
  ::close(in[1]);

  // With our write ends closed, end of file comes once no process holds one.
  ChildOutput output = collectChild(child, out[0], err[0]);
  return {output.status, std::move(output.out), std::move(output.errors)};
}

}  // namespace

// No shell is involved, so arguments need no quoting.
CommandRun runKavolt(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                     const CommandInput& input) {
  std::vector<std::string> argv{KAVOLT_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProcess(argv, directory, input);
}

CommandRun runShell(const std::string& script, const std::filesystem::path& directory, const CommandInput& input) {
  return runProcess({"/bin/sh", "-c", script}, directory, input);
}

}  // namespace kavolt::testing
