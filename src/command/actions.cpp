// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/actions.hpp"

#include "command/channel_card.hpp"
#include "command/command_options.hpp"
#include "command/image_compare.hpp"
#include "command/image_input.hpp"
#include "command/input_file.hpp"
#include "command/read_back.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"
#include "flow/wiring_drawing.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

using InputAction = CommandOutput (*)(std::string_view bytes, const CommandLine& command);

CommandOutput unreadable(const std::string& file, const std::string& reason, int status) {
  return failedWith({{NoteKind::Error, file, 0, 0, reason}}, status);
}

CommandOutput usageError(Note note) { return failedWith({std::move(note)}, ExitUsage); }

// The action on the input `command.file`, its notes about that file.
CommandOutput onInput(const CommandLine& command, InputAction action) {
  const InputFile input = readInputFile(command.file);
  if (!input.contents) return unreadable(command.file, input.error, ExitFailure);
  if (auto idle = settingWithoutEffect(command, {{command.file, inputKindOf(*input.contents).kind}}))
    return usageError(std::move(*idle));
  CommandOutput output = action(*input.contents, command);
  output.notes = aboutFile(std::move(output.notes), command.file);
  return output;
}

CommandOutput csvOf(std::string_view bytes, const CommandLine& command) {
  return csvFromImage(bytes, command.firstLocation.value_or(DefaultFirstLocation));
}
CommandOutput hexOf(std::string_view bytes, const CommandLine&) { return hexFromImage(bytes); }
CommandOutput srecOf(std::string_view bytes, const CommandLine&) { return srecFromImage(bytes); }

}  // namespace

CommandOutput runRead(const CommandLine& command) { return onInput(command, describeImage); }
CommandOutput runPlan(const CommandLine& command) { return onInput(command, planFromInput); }
CommandOutput runCsv(const CommandLine& command) { return onInput(command, csvOf); }
CommandOutput runHex(const CommandLine& command) { return onInput(command, hexOf); }
CommandOutput runSrec(const CommandLine& command) { return onInput(command, srecOf); }
CommandOutput runCard(const CommandLine& command) { return onInput(command, channelCardOfInput); }
CommandOutput runWiring(const CommandLine&) { return {wiringDrawing(), {}, ExitSuccess}; }

// cmp's statuses: an input that cannot be read is trouble (2), not the 1
// that says the images differ.
CommandOutput runCompare(const CommandLine& command) {
  const InputFile a = readInputFile(command.file);
  if (!a.contents) return unreadable(command.file, a.error, ExitTrouble);
  const InputFile b = readInputFile(command.otherFile);
  if (!b.contents) return unreadable(command.otherFile, b.error, ExitTrouble);
  if (auto idle = settingWithoutEffect(
          command, {{command.file, inputKindOf(*a.contents).kind}, {command.otherFile, inputKindOf(*b.contents).kind}}))
    return usageError(std::move(*idle));
  ImageInput imageA = imageOfInput(*a.contents, command);
  imageA.notes = aboutFile(std::move(imageA.notes), command.file);
  ImageInput imageB = imageOfInput(*b.contents, command);
  imageB.notes = aboutFile(std::move(imageB.notes), command.otherFile);
  return compareImages(command.file, imageA, command.otherFile, imageB);
}

CommandOutput runHelp(const CommandLine&) { return {helpText(), {}, ExitSuccess}; }
CommandOutput runVersion(const CommandLine&) { return {versionText(), {}, ExitSuccess}; }

}  // namespace kavolt
