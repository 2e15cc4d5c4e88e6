// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of the command line, in one table: for each action, the
// inputs it reads and how it runs; for each setting, the actions it goes
// with and the inputs it acts on there. The parser, its messages, the
// usage lines of --help and the check of a setting against the inputs
// given all read this table, so that one rule decides for every action.
//
// A new option is a row here (its name, its value, what it goes with, its
// help), its action (command/actions.hpp) and its test.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command/command_line.hpp"
#include "command/command_output.hpp"
#include "command/input.hpp"

namespace kavolt {

// A set of input kinds, one bit each.
using InputKinds = unsigned;
constexpr InputKinds kindsOf(InputKind kind) { return 1u << static_cast<unsigned>(kind); }
inline constexpr InputKinds ImageKinds =
    kindsOf(InputKind::RawImage) | kindsOf(InputKind::IntelHex) | kindsOf(InputKind::SRecords);
inline constexpr InputKinds ListKinds = kindsOf(InputKind::ChirpList);
// Every kind that makes an image.
inline constexpr InputKinds AnyImageMaker = ImageKinds | kindsOf(InputKind::PlanFile) | ListKinds;

using ActionRun = CommandOutput (*)(const CommandLine&);

// One way to give an action its inputs, a line of the usage.
struct InputForm {
  std::string_view operands;  // as the usage names them: "IMAGE", "CHANNELS.csv", "IMAGE OTHER"
  InputKinds kinds;           // the kinds of input the action reads in this form
  std::optional<Setting> required = std::nullopt;
};

// An action that a setting goes with, and the inputs it acts on there.
struct SettingUse {
  Action action;
  InputKinds kinds;
};

struct OptionSpec {
  std::string_view name;      // without the dashes
  std::string_view argument;  // the name of its value in the usage ("CALL"), "" for an option without one
  std::variant<Action, Setting> effect;
  // An action's forms, in the usage's order (none for one the usage lists
  // apart), and how it runs.
  std::vector<InputForm> forms = {};
  ActionRun run = nullptr;
  // A setting's uses, in the order its messages name the actions.
  std::vector<SettingUse> uses = {};
  // What --help says of it, in the lines it takes there: the first beside
  // the option and its value, the others under it.
  std::string_view help = "";
  // For a setting, the action that --help lists it after.
  std::optional<Action> listedAfter = std::nullopt;
};

// In the order of the parser's abbreviations and their messages.
const std::vector<OptionSpec>& commandOptions();
const OptionSpec& optionOf(Action action);
const OptionSpec& optionOf(Setting setting);

// "--name".
std::string optionName(const OptionSpec& option);

// Whether `command` gives `setting`.
bool isGiven(Setting setting, const CommandLine& command);

// Whether `setting` goes with `action` at all.
bool goesWith(Setting setting, Action action);

// --help's list of the options: each with its value and its help, the
// settings after the action they are listed after, in the user's language.
std::string optionList();

// The usage lines of --help after its first: one for each form of each
// action, the settings that act on it bracketed (but a required one), long
// lines wrapped as GNU programs wrap them.
std::string usageLines();

// A setting given that acts on none of the inputs the action reads: an
// option that would change nothing is a mistake to tell, not to pass over
// (`--read IMAGE --first-location 0`). The note says which setting and
// why; none when every setting given acts on some input, or when an input
// is one the action does not read (the action says so itself). `inputs`
// are the run's, with their names and kinds.
std::optional<Note> settingWithoutEffect(const CommandLine& command,
                                         const std::vector<std::reference_wrapper<const Input>>& inputs);

}  // namespace kavolt
