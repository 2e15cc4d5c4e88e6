// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/command_line.hpp"

#include <algorithm>
#include <string_view>

#include "command/command_options.hpp"
#include "command/plan_call_sign.hpp"
#include "plan/chirp_csv.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

// Turns the arguments into a CommandLine, or into a UsageError at the first fault found.
// parseCommandLine walks them once, and findOption looks each option up in the options table. The
// row's effect then decides: a setting goes to applySetting, while an action is recorded together
// with its file. Operands are only gathered during the walk. They are judged after it, as is
// whether the settings go with the action, so a setting may stand before or after its action.
std::string quoted(std::string_view text) { return quotedForMessage(text, '\''); }

// The option `name` stands for: itself, or the one option it abbreviates.
std::variant<const OptionSpec*, UsageError> findOption(std::string_view name, const std::string& argument) {
  std::vector<const OptionSpec*> candidates;
  for (const OptionSpec& option : commandOptions()) {
    // An exact name wins at once, whatever candidates were gathered before it. Otherwise `--car`
    // finds card alone, while `--ca` matches both card and call and is ambiguous.
    if (option.name == name) return &option;
    if (option.name.starts_with(name)) candidates.push_back(&option);
  }
  if (candidates.size() == 1) return candidates.front();
  if (candidates.empty()) return UsageError{say("unrecognized option {1}", {quoted(argument)})};
  std::string possibilities;
  // Each possibility brings its own leading space, which is why the message has none after its
  // colon.
  for (const OptionSpec* option : candidates) possibilities += " '" + optionName(*option) + "'";
  return UsageError{say("option {1} is ambiguous; possibilities:{2}", {quoted(argument), possibilities})};
}

std::optional<UsageError> checkCallSign(const std::string& callSign) {
  // It becomes line 1 of a plan file, whose run must not stop at it.
  if (const auto fault = planCallSignFault(callSign))
    return UsageError{say("--call {1}: {2}", {quoted(callSign), *fault})};
  return std::nullopt;
}

std::variant<int, UsageError> parseFirstLocation(const std::string& value) {
  const auto refused = [&] {
    return UsageError{say("--first-location {1}: a location is a whole number from 0 to {2}",
                          {quoted(value), std::to_string(MaxFirstLocation)})};
  };
  // The length is checked before std::stoi, which would throw on an empty or overlong number.
  // Leading zeros count towards the length, and a sign or a space is refused as a non-digit.
  if (value.empty() || value.size() > std::to_string(MaxFirstLocation).size() ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return refused();
  const int location = std::stoi(value);
  // A number with as many digits as the limit can still exceed it.
  if (location > MaxFirstLocation) return refused();
  return location;
}

std::optional<UsageError> applySetting(Setting setting, const std::optional<std::string>& value, CommandLine& command) {
  // Only a setting with a value is refused when repeated, as a second value would replace the
  // first; repeating a flag such as `--pack` changes nothing.
  if (isGiven(setting, command) && optionOf(setting).argument.size() > 0)
    return UsageError{say("{1} is given twice", {optionName(optionOf(setting))})};
  switch (setting) {
    case Setting::CallSign:
      // The parser has filled `value` for every option that takes an argument, so it can be
      // dereferenced here.
      if (const auto error = checkCallSign(*value)) return *error;
      command.callSign = value;
      break;
    case Setting::SkipUnusable: command.skipUnusable = true; break;
    case Setting::Pack: command.pack = true; break;
    case Setting::FirstLocation: {
      const auto location = parseFirstLocation(*value);
      if (const auto* error = std::get_if<UsageError>(&location)) return *error;
      command.firstLocation = std::get<int>(location);
      break;
    }
  }
  return std::nullopt;
}

// Each setting given with an action it goes with, as the options table says.
std::optional<UsageError> checkSettings(const CommandLine& command) {
  // With several misplaced settings, the table's order decides which is reported, not the order
  // they were typed in.
  for (const OptionSpec& option : commandOptions()) {
    const auto* setting = std::get_if<Setting>(&option.effect);
    if (setting != nullptr && isGiven(*setting, command) && !goesWith(*setting, command.action))
      // The action's name, not the list of all a setting goes with, which
      // --help's usage lines give: the line stays within a terminal's width.
      return command.action == Action::Dialogue
                 ? UsageError{say("{1} goes with an action, and none is given", {optionName(option)})}
                 : UsageError{say("{1} does not go with {2}",
                                  {optionName(option), optionName(optionOf(command.action))})};
  }
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The test for an empty argument must precede the look at its first character. A lone "-"
    // stands for standard input, not for an option.
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument[1] != '-') return UsageError{say("invalid option -- {1}", {quoted(argument.substr(1, 1))})};

    const std::size_t equals = argument.find('=');
    // The argument starts with "--" here, so `equals` is at least 2 and the subtraction cannot
    // wrap: `--call=X` has it at 6, which leaves the 4 characters of "call".
    const std::string_view name =
        std::string_view(argument).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const auto found = findOption(name, argument.substr(0, equals));
    if (const auto* error = std::get_if<UsageError>(&found)) return *error;
    const OptionSpec& option = *std::get<const OptionSpec*>(found);
    const bool takesArgument = !option.argument.empty();

    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (!takesArgument) return UsageError{say("option {1} doesn't allow an argument", {quoted(optionName(option))})};
      // `--call=` gives a value that is present but empty, unlike an option without "=".
      value = argument.substr(equals + 1);
    } else if (takesArgument) {
      if (i + 1 == arguments.size())
        return UsageError{say("option {1} requires an argument", {quoted(optionName(option))})};
      // The next argument is taken as the value even if it starts with a dash, and the loop then
      // passes over it.
      value = arguments[++i];
    }

    if (const auto* setting = std::get_if<Setting>(&option.effect)) {
      if (const auto error = applySetting(*setting, value, command)) return *error;
      continue;
    }
    const Action action = std::get<Action>(option.effect);
    // Wiring has a form, though one without operands, so it does not end the parse here.
    if (option.forms.empty()) {
      // --help and --version take effect where they stand.
      const std::size_t operandsTaken = command.action == Action::Compare ? 1 : 0;
      if (operands.size() > operandsTaken)
        return UsageError{say("extra operand {1}", {quoted(operands[operandsTaken])})};
      // A fresh CommandLine drops the action and settings read so far, and the arguments that
      // follow are not looked at.
      CommandLine only;
      only.action = action;
      return only;
    }
    // Dialogue doubles as "no action yet", so giving the same action twice is refused too.
    if (command.action != Action::Dialogue)
      return UsageError{say("{1} and {2} are two actions: give only one",
                            {optionName(optionOf(command.action)), optionName(option)})};
    command.action = action;
    if (!takesArgument) continue;  // an action without an input
    if (value->empty()) return UsageError{say("option {1} needs a file name", {quoted(optionName(option))})};
    command.file = *value;
  }
  // This waits for the end of the walk because the second image may stand anywhere, even before
  // `--compare`. Once it is taken out, whatever operand remains is one too many.
  if (command.action == Action::Compare) {
    if (operands.empty()) return UsageError{say("--compare needs a second image: --compare A B")};
    if (operands.front().empty()) return UsageError{say("--compare needs a file name for its second image")};
    command.otherFile = operands.front();
    operands.erase(operands.begin());
    if (command.file == "-" && command.otherFile == "-")
      return UsageError{say("--compare can read only one of its images from standard input")};
  }
  if (!operands.empty()) return UsageError{say("extra operand {1}", {quoted(operands.front())})};
  if (const auto error = checkSettings(command)) return *error;
  return command;
}

}  // namespace kavolt
