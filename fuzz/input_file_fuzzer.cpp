// SPDX-License-Identifier: GPL-3.0-or-later
// Input files as the options read them: any bytes, as a file and as
// standard input, through readInputFile and on to the action the first
// byte chooses (--read, --plan, --plan with --call, --csv, --hex, --srec). The file reads
// back whole and the same both ways; every action ends with a status the
// manual names, and writes no result when it fails.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "command/input_file.hpp"
#include "command/command_options.hpp"
#include "fuzz_input.hpp"

namespace {

using namespace kavolt;
using namespace kavolt::fuzzing;

// A file of the fuzzer's own in its temporary directory.
const std::string& inputPath() {
  static const std::string path = [] {
    const char* directory = std::getenv("TMPDIR");
    return std::string(directory != nullptr ? directory : "/tmp") + "/kavolt-input-file-fuzz-" +
           std::to_string(::getpid());
  }();
  return path;
}

void writeInput(const std::string& bytes) {
  const int fd = ::open(inputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  require(fd >= 0, [] { return std::string("cannot make the input file"); });
  require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          [] { return std::string("cannot write the input file"); });
  ::close(fd);
}

// readInputFile("-") with the file as standard input.
InputFile readAsStandardInput() {
  const int saved = ::dup(STDIN_FILENO);
  const int fd = ::open(inputPath().c_str(), O_RDONLY | O_CLOEXEC);
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
  InputFile read = readInputFile("-");
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  const std::string bytes = input.rest();
  writeInput(bytes);

  const InputFile file = readInputFile(inputPath());
  require(file.contents && *file.contents == bytes, [] { return std::string("the file reads back otherwise"); });
  const InputFile standard = readAsStandardInput();
  require(standard.contents && *standard.contents == bytes,
          [] { return std::string("standard input reads back otherwise"); });

  CommandLine command;
  command.file = inputPath();
  switch (choice % 6) {
    case 0: command.action = Action::Read; break;
    case 1: command.action = Action::Plan; break;
    case 2: command.action = Action::Plan, command.callSign = "PA0XXX"; break;
    case 3: command.action = Action::Csv; break;
    case 4: command.action = Action::Hex; break;
    default: command.action = Action::Srec; break;
  }
  const CommandOutput output = optionOf(command.action).run(command);
  require(output.status >= ExitSuccess && output.status <= ExitUsage,
          [&] { return "ended with status " + std::to_string(output.status); });
  require(output.status == ExitSuccess || output.out.empty(), [] { return std::string("failed with a result"); });
  return 0;
}
