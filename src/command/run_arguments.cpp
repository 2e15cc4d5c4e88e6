// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/run_arguments.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "command/command_line.hpp"
#include "command/command_options.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"
#include "image/standard_stream_clash.hpp"

namespace kavolt {
namespace {

// Whatever `out` is (a full disk, a closed pipe reader), a result that did
// not get there must not end with success.
bool writeAll(std::FILE* stream, const std::string& text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
  return std::fflush(stream) == 0;
}

// A lost result is trouble for --compare, whose status 1 says that the
// images differ: a script must not take a failed write for that answer.
int emit(const CommandOutput& output, Action action, std::FILE* out) {
  writeNotes(output.notes);
  if (!writeAll(out, output.out)) {
    writeNote({NoteKind::Error, "", 0, 0, say("write error: {1}", {std::strerror(errno)})});
    return action == Action::Compare ? ExitTrouble : ExitFailure;
  }
  return output.status;
}

// An option's output into one of its own input files (`--csv IMG >> IMG`)
// would grow or overwrite the input, read or not yet read, and make it
// neither: the input that is the output, if one is. Only a regular file
// keeps what is written; a terminal read and written alike is no clash.
std::optional<std::string> inputThatIsOutput(const CommandLine& command, std::FILE* out) {
  const int output = fileno(out);
  if (output < 0) return std::nullopt;
  PosixFileCalls calls;
  for (const std::string* name : {&command.file, &command.otherFile}) {
    if (name->empty()) continue;
    struct stat status {};
    const int found = *name == "-" ? ::fstat(STDIN_FILENO, &status) : ::stat(name->c_str(), &status);
    if (found == 0 && S_ISREG(status.st_mode) && isOpenAs(output, status, calls)) return *name;
  }
  return std::nullopt;
}

}  // namespace

int runArguments(const std::vector<std::string>& arguments, std::FILE* out, HelpHint hint, int (*dialogue)(),
                 std::size_t rowNoteLimit) {
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    writeNote({NoteKind::Error, "", 0, 0, error->message});
    if (hint == HelpHint::Given) std::fputs(usageHint().c_str(), stderr);
    return ExitUsage;
  }
  CommandLine command = std::get<CommandLine>(parsed);
  command.rowNoteLimit = rowNoteLimit;
  if (command.action == Action::Dialogue) {
    if (dialogue != nullptr) return dialogue();
    writeNote({NoteKind::Error, "", 0, 0, say("no action")});
    return ExitUsage;
  }
  // --make writes its image file, which the image write checks itself.
  if (command.action != Action::Make)
    if (const auto clash = inputThatIsOutput(command, out)) {
      writeNote({NoteKind::Error, *clash, 0, 0,
                 say("this run's own standard output: no output is written into its input")});
      return command.action == Action::Compare ? ExitTrouble : ExitFailure;
    }
  return emit(optionOf(command.action).run(command), command.action, out);
}

}  // namespace kavolt
