#include "command/command_line.hpp"

#include <algorithm>
#include <string_view>

#include "console/input_item.hpp"
#include "plan/channel_plan.hpp"

namespace kavolt {
namespace {

struct OptionSpec {
  std::string_view name;
  bool takesArgument;
  std::optional<Action> action;  // none for --call
};

constexpr OptionSpec Options[] = {
    {"read", true, Action::Read}, {"plan", true, Action::Plan},  {"csv", true, Action::Csv},
    {"call", true, std::nullopt}, {"help", false, Action::Help}, {"version", false, Action::Version},
};

// The option `name` stands for: itself, or the one option it abbreviates.
std::variant<const OptionSpec*, UsageError> findOption(std::string_view name, const std::string& argument) {
  std::vector<const OptionSpec*> candidates;
  for (const OptionSpec& option : Options) {
    if (option.name == name) return &option;
    if (option.name.starts_with(name)) candidates.push_back(&option);
  }
  if (candidates.size() == 1) return candidates.front();
  if (candidates.empty()) return UsageError{"unrecognized option '" + argument + "'"};
  std::string message = "option '" + argument + "' is ambiguous; possibilities:";
  for (const OptionSpec* option : candidates) message += " '--" + std::string(option->name) + "'";
  return UsageError{message};
}

bool isCallSignCharacter(char c) { return c >= ' ' && c <= '~'; }

std::optional<UsageError> checkCallSign(const std::string& callSign) {
  if (callSign.empty() || callSign.size() > CallSignLength ||
      !std::all_of(callSign.begin(), callSign.end(), isCallSignCharacter))
    return UsageError{"--call '" + callSign + "': a call sign is 1 to 6 printable characters"};
  // It becomes line 1 of a plan file: one the call-sign prompt refuses
  // would stop that plan's run.
  if (!takeInputItem(callSign))
    return UsageError{"--call '" + callSign + "': the call-sign prompt refuses a comma (\"Redo from start\")"};
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-')
      return UsageError{"extra operand '" + argument + "'"};
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument[1] != '-') return UsageError{"invalid option -- '" + argument.substr(1, 1) + "'"};

    const std::size_t equals = argument.find('=');
    const std::string_view name =
        std::string_view(argument).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const auto found = findOption(name, argument.substr(0, equals));
    if (const auto* error = std::get_if<UsageError>(&found)) return *error;
    const OptionSpec& option = *std::get<const OptionSpec*>(found);
    const std::string optionName = "--" + std::string(option.name);

    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (!option.takesArgument) return UsageError{"option '" + optionName + "' doesn't allow an argument"};
      value = argument.substr(equals + 1);
    } else if (option.takesArgument) {
      if (i + 1 == arguments.size()) return UsageError{"option '" + optionName + "' requires an argument"};
      value = arguments[++i];
    }

    if (option.action == Action::Help || option.action == Action::Version)
      return CommandLine{*option.action, "", std::nullopt};
    if (!option.action) {
      if (command.callSign) return UsageError{"--call is given twice"};
      if (const auto error = checkCallSign(*value)) return *error;
      command.callSign = value;
      continue;
    }
    if (command.action != Action::Dialogue) return UsageError{"only one of --read, --plan and --csv can be given"};
    if (value->empty()) return UsageError{"option '" + optionName + "' needs a file name"};
    command.action = *option.action;
    command.file = *value;
  }
  if (command.callSign && command.action != Action::Plan) return UsageError{"--call goes with --plan only"};
  return command;
}

}  // namespace kavolt
