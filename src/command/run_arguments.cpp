// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/run_arguments.hpp"

#include <cerrno>
#include <cstring>

#include "command/command_line.hpp"
#include "command/command_options.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"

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
  return emit(optionOf(command.action).run(command), command.action, out);
}

}  // namespace kavolt
