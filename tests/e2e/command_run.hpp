// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built program with arguments, standard input from a pipe and
// standard output and error read back (or standard output into a file).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

struct CommandRun {
  ExitStatus status;
  std::string out;
  std::string errors;
};

struct CommandInput {
  std::string standardInput;
  std::optional<std::filesystem::path> standardOutputFile;  // instead of the pipe
};

// The program with `arguments`, in `directory`.
CommandRun runKavolt(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                     const CommandInput& input = {});
// `script` run by /bin/sh in `directory`, with $KAVOLT naming the program.
CommandRun runShell(const std::string& script, const std::filesystem::path& directory, const CommandInput& input = {});

}  // namespace kavolt::testing
