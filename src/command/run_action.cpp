// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/run_action.hpp"

#include "command/image_compare.hpp"
#include "command/image_input.hpp"
#include "command/input_file.hpp"
#include "command/make_image.hpp"
#include "command/read_back.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

// Turns a parsed command line into a CommandOutput, printing nothing itself. Help and version
// texts come straight back, a comparison reads two files, and the read-back actions share one file
// read before a second switch picks the conversion. An unreadable file becomes an error note that
// carries its name; in a comparison the first one ends the work with ExitTrouble, before the
// second is read.
CommandOutput compareFiles(const CommandLine& command) {
  const InputFile a = readInputFile(command.file);
  if (!a.contents) return failedWith({{NoteKind::Error, command.file, 0, 0, a.error}}, ExitTrouble);
  const InputFile b = readInputFile(command.otherFile);
  if (!b.contents) return failedWith({{NoteKind::Error, command.otherFile, 0, 0, b.error}}, ExitTrouble);
  return compareImages(command.file, imageOfInput(command.file, *a.contents, command), command.otherFile,
                       imageOfInput(command.otherFile, *b.contents, command));
}

}  // namespace

CommandOutput runAction(const CommandLine& command) {
  switch (command.action) {
    case Action::Help: return {helpText(), {}, ExitSuccess};
    case Action::Version: return {versionText(), {}, ExitSuccess};
    // Falls to the usage error at the end: the dialogue is started by the caller, not from here.
    case Action::Dialogue: break;
    case Action::Compare: return compareFiles(command);
    case Action::Make: return makeImage(command);
    case Action::Read:
    case Action::Plan:
    case Action::Csv:
    case Action::Hex:
    case Action::Srec: {
      const InputFile input = readInputFile(command.file);
      if (!input.contents) return unreadableInput(command.file, input.error);
      switch (command.action) {
        case Action::Read: return describeImage(command.file, *input.contents, command);
        case Action::Csv:
          return csvFromImage(command.file, *input.contents, command.firstLocation.value_or(DefaultFirstLocation));
        case Action::Hex: return hexFromImage(command.file, *input.contents);
        case Action::Srec: return srecFromImage(command.file, *input.contents);
        // Only Plan gets here, as the outer case labels admit five actions and four are handled
        // above.
        default: return planFromInput(command.file, *input.contents, command);
      }
    }
  }
  return failedWith({{NoteKind::Error, "", 0, 0, say("no action")}}, ExitUsage);
}

// Leaves the exit status to failedWith's default, unlike compareFiles, which passes ExitTrouble.
CommandOutput unreadableInput(const std::string& file, const std::string& reason) {
  return failedWith({{NoteKind::Error, file, 0, 0, reason}});
}

}  // namespace kavolt
