// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/command_line.hpp"

#include <algorithm>
#include <string_view>

#include "command/plan_call_sign.hpp"
#include "plan/chirp_csv.hpp"
#include "textnum/text.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// The options that are no action of their own, but change one.
enum class Setting { CallSign, SkipUnusable, Pack, FirstLocation };

struct OptionSpec {
  std::string_view name;
  bool takesArgument;
  std::variant<Action, Setting> effect;
};

constexpr OptionSpec Options[] = {
    {"read", true, Action::Read},      {"plan", true, Action::Plan},
    {"make", true, Action::Make},
    {"csv", true, Action::Csv},        {"hex", true, Action::Hex},
    {"srec", true, Action::Srec},      {"compare", true, Action::Compare},
    {"call", true, Setting::CallSign}, {"skip-unusable", false, Setting::SkipUnusable},
    {"pack", false, Setting::Pack},    {"first-location", true, Setting::FirstLocation},
    {"help", false, Action::Help},     {"version", false, Action::Version},
};

// The option `name` stands for: itself, or the one option it abbreviates.
std::variant<const OptionSpec*, UsageError> findOption(std::string_view name, const std::string& argument) {
  std::vector<const OptionSpec*> candidates;
  for (const OptionSpec& option : Options) {
    if (option.name == name) return &option;
    if (option.name.starts_with(name)) candidates.push_back(&option);
  }
  if (candidates.size() == 1) return candidates.front();
  if (candidates.empty()) return UsageError{say("unrecognized option {1}", {quotedForMessage(argument, '\'')})};
  std::string message = say("option {1} is ambiguous; possibilities:", {quotedForMessage(argument, '\'')});
  for (const OptionSpec* option : candidates) message += " '--" + std::string(option->name) + "'";
  return UsageError{message};
}

std::optional<UsageError> checkCallSign(const std::string& callSign) {
  // It becomes line 1 of a plan file, whose run must not stop at it.
  if (const auto fault = planCallSignFault(callSign))
    return UsageError{say("--call {1}: {2}", {quotedForMessage(callSign, '\''), *fault})};
  return std::nullopt;
}

std::variant<int, UsageError> parseFirstLocation(const std::string& value) {
  const auto refused = [&] {
    return UsageError{say("--first-location {1}: a location is a whole number from 0 to {2}",
                          {quotedForMessage(value, '\''), std::to_string(MaxFirstLocation)})};
  };
  if (value.empty() || value.size() > std::to_string(MaxFirstLocation).size() ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return refused();
  const int location = std::stoi(value);
  if (location > MaxFirstLocation) return refused();
  return location;
}

std::optional<UsageError> applySetting(Setting setting, const std::optional<std::string>& value, CommandLine& command) {
  switch (setting) {
    case Setting::CallSign:
      if (command.callSign) return UsageError{say("--call is given twice")};
      if (const auto error = checkCallSign(*value)) return *error;
      command.callSign = value;
      break;
    case Setting::SkipUnusable: command.skipUnusable = true; break;
    case Setting::Pack: command.pack = true; break;
    case Setting::FirstLocation: {
      if (command.firstLocation) return UsageError{say("--first-location is given twice")};
      const auto location = parseFirstLocation(*value);
      if (const auto* error = std::get_if<UsageError>(&location)) return *error;
      command.firstLocation = std::get<int>(location);
      break;
    }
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
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument[1] != '-')
      return UsageError{say("invalid option -- {1}", {quotedForMessage(argument.substr(1, 1), '\'')})};

    const std::size_t equals = argument.find('=');
    const std::string_view name =
        std::string_view(argument).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const auto found = findOption(name, argument.substr(0, equals));
    if (const auto* error = std::get_if<UsageError>(&found)) return *error;
    const OptionSpec& option = *std::get<const OptionSpec*>(found);
    const std::string optionName = "--" + std::string(option.name);

    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (!option.takesArgument)
        return UsageError{say("option {1} doesn't allow an argument", {quotedForMessage(optionName, '\'')})};
      value = argument.substr(equals + 1);
    } else if (option.takesArgument) {
      if (i + 1 == arguments.size())
        return UsageError{say("option {1} requires an argument", {quotedForMessage(optionName, '\'')})};
      value = arguments[++i];
    }

    if (const auto* setting = std::get_if<Setting>(&option.effect)) {
      if (const auto error = applySetting(*setting, value, command)) return *error;
      continue;
    }
    const Action action = std::get<Action>(option.effect);
    if (action == Action::Help || action == Action::Version) {
      const std::size_t operandsTaken = command.action == Action::Compare ? 1 : 0;
      if (operands.size() > operandsTaken)
        return UsageError{say("extra operand {1}", {quotedForMessage(operands[operandsTaken], '\'')})};
      CommandLine only;
      only.action = action;
      return only;
    }
    if (command.action != Action::Dialogue)
      return UsageError{say("only one of --read, --plan, --make, --csv, --hex, --srec and --compare can be given")};
    if (value->empty()) return UsageError{say("option {1} needs a file name", {quotedForMessage(optionName, '\'')})};
    command.action = action;
    command.file = *value;
  }
  if (command.action == Action::Compare) {
    if (operands.empty()) return UsageError{say("--compare needs a second image: --compare A B")};
    if (operands.front().empty()) return UsageError{say("--compare needs a file name for its second image")};
    command.otherFile = operands.front();
    operands.erase(operands.begin());
    if (command.file == "-" && command.otherFile == "-")
      return UsageError{say("--compare can read only one of its images from standard input")};
  }
  if (!operands.empty()) return UsageError{say("extra operand {1}", {quotedForMessage(operands.front(), '\'')})};
  // --make, --read and --compare read a CSV export as the image its plan
  // makes.
  const bool readsCsv = command.action == Action::Plan || command.action == Action::Make ||
                        command.action == Action::Read || command.action == Action::Compare;
  if (command.callSign && !readsCsv) return UsageError{say("--call goes with --plan, --make, --read and --compare only")};
  if (command.skipUnusable && !readsCsv)
    return UsageError{say("--skip-unusable goes with --plan, --make, --read and --compare only")};
  if (command.pack && !readsCsv) return UsageError{say("--pack goes with --plan, --make, --read and --compare only")};
  if (command.firstLocation && !readsCsv && command.action != Action::Csv)
    return UsageError{say("--first-location goes with --plan, --make, --read, --compare and --csv only")};
  return command;
}

}  // namespace kavolt
