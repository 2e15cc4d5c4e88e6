// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/actions.hpp"

#include "command/channel_card_input.hpp"
#include "command/command_options.hpp"
#include "command/image_compare.hpp"
#include "command/image_input.hpp"
#include "command/input.hpp"
#include "command/read_back.hpp"
#include "command/usage_text.hpp"
#include "fatal/exit_status.hpp"
#include "picture/wiring_drawing.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

using InputAction = CommandOutput (*)(const Input& input, const CommandLine& command);

// Takes the note by value and moves it into a one-element list, so a caller can hand over a note
// it owns. ExitUsage is passed explicitly in place of failedWith's default status.
CommandOutput usageError(Note note) { return failedWith({std::move(note)}, ExitUsage); }

// The action on the input `command.file`, its notes about that file.
CommandOutput onInput(const CommandLine& command, InputAction action) {
  // The input must outlive the action, since the reference taken below points into this variant.
  const auto read = readInput(command.file);
  if (const auto* unreadable = std::get_if<Note>(&read)) return failedWith({*unreadable});
  const Input& input = std::get<Input>(read);
  // Checked before the action runs, so a command with an idle setting ends with ExitUsage and none
  // of the action's output.
  if (auto idle = settingWithoutEffect(command, {input})) return usageError(std::move(*idle));
  CommandOutput output = action(input, command);
  // The file is attached to the notes here, once for every action, so an action passed in should
  // leave that to this function.
  output.notes = aboutFile(std::move(output.notes), input.name);
  return output;
}

// Adapts csvFromImage to the InputAction signature; without a first location on the command line,
// DefaultFirstLocation is used.
CommandOutput csvOf(const Input& input, const CommandLine& command) {
  return csvFromImage(input, command.firstLocation.value_or(DefaultFirstLocation));
}
CommandOutput hexOf(const Input& input, const CommandLine&) { return hexFromImage(input); }
CommandOutput srecOf(const Input& input, const CommandLine&) { return srecFromImage(input); }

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
  // The inputs are read in order, so when both are unreadable only the first one's note is
  // reported.
  const auto readA = readInput(command.file);
  if (const auto* unreadable = std::get_if<Note>(&readA)) return failedWith({*unreadable}, ExitTrouble);
  const auto readB = readInput(command.otherFile);
  if (const auto* unreadable = std::get_if<Note>(&readB)) return failedWith({*unreadable}, ExitTrouble);
  const Input& a = std::get<Input>(readA);
  const Input& b = std::get<Input>(readB);
  // Both inputs go into one check, made before either is turned into an image.
  if (auto idle = settingWithoutEffect(command, {a, b})) return usageError(std::move(*idle));
  ImageInput imageA = imageOfInput(a, command);
  // Each image's notes are tied to their own file before the comparison receives both sets;
  // afterwards their origin could no longer be told.
  imageA.notes = aboutFile(std::move(imageA.notes), a.name);
  ImageInput imageB = imageOfInput(b, command);
  imageB.notes = aboutFile(std::move(imageB.notes), b.name);
  return compareImages(a.name, imageA, b.name, imageB);
}

CommandOutput runHelp(const CommandLine&) { return {helpText(), {}, ExitSuccess}; }
CommandOutput runVersion(const CommandLine&) { return {versionText(), {}, ExitSuccess}; }

}  // namespace kavolt
