// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/command_options.hpp"

#include <algorithm>

#include "command/actions.hpp"
#include "command/make_image.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"
#include "textnum/translation.hpp"

namespace kavolt {
namespace {

// The usage wraps a line before it grows past this, and goes on under the
// first option.
constexpr std::size_t UsageWidth = 72;
// The start of a usage line, as the first ("Usage: kavolt") is translated.
const char* const UsageStart = translatable("  or:  kavolt ");
constexpr std::string_view UsageGoingOn = "                ";

// An action with an input, and how the list of them is joined.
std::string joinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += i + 1 == names.size() ? say(" and ") : ", ";
    joined += names[i];
  }
  return joined;
}

const SettingUse* useOf(const OptionSpec& setting, Action action) {
  for (const SettingUse& use : setting.uses)
    if (use.action == action) return &use;
  return nullptr;
}

bool holds(InputKinds kinds, InputKind kind) { return (kinds & kindsOf(kind)) != 0; }

// What a setting acts on, as its message names it.
std::string kindsNamed(InputKinds kinds) {
  if (kinds == ListKinds) return say("a CHIRP CSV export");
  if (kinds == ImageKinds) return say("a 2732 image");
  if (kinds == (ImageKinds | ListKinds)) return say("a 2732 image or a CHIRP CSV export");
  return say("an image, a plan file or a CHIRP CSV export");
}

InputKinds kindsRead(Action action) {
  InputKinds kinds = 0;
  for (const InputForm& form : optionOf(action).forms) kinds |= form.kinds;
  return kinds;
}

// A name of the usage ("IMAGE", "CALL") in the user's language.
std::string usageName(std::string_view name) { return translated(std::string(name).c_str()); }

std::string usageOf(const OptionSpec& setting, bool required) {
  std::string text = optionName(setting);
  if (!setting.argument.empty()) text += " " + usageName(setting.argument);
  return required ? text : "[" + text + "]";
}

// One line of the usage, wrapped.
std::string usageLine(const OptionSpec& action, const InputForm& form) {
  // An action without an input (--wiring) has no operand to name; gettext
  // would give the catalog's header for an empty one.
  std::vector<std::string> words{optionName(action) +
                                 (form.operands.empty() ? "" : " " + usageName(form.operands))};
  for (const OptionSpec& option : commandOptions()) {
    const auto* setting = std::get_if<Setting>(&option.effect);
    if (setting == nullptr) continue;
    const SettingUse* use = useOf(option, std::get<Action>(action.effect));
    if (use != nullptr && (use->kinds & form.kinds) != 0) words.push_back(usageOf(option, form.required == *setting));
  }
  std::string lines(translated(UsageStart));
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && lines.size() - lineStart + 1 + words[i].size() > UsageWidth) {
      lines += "\n";
      lineStart = lines.size();
      lines += UsageGoingOn;
    } else if (i > 0) {
      lines += " ";
    }
    lines += words[i];
  }
  return lines + "\n";
}

// Where a setting of how a CHIRP list is read goes: every action that
// reads a list; --first-location also numbers the rows --csv writes.
std::vector<SettingUse> listReading(bool numberingCsvRows = false) {
  std::vector<SettingUse> uses = {{Action::Plan, ListKinds},
                                  {Action::Make, ListKinds},
                                  {Action::Read, ListKinds},
                                  {Action::Compare, ListKinds},
                                  {Action::Card, ListKinds}};
  if (numberingCsvRows) uses.push_back({Action::Csv, ImageKinds});
  return uses;
}

}  // namespace

const std::vector<OptionSpec>& commandOptions() {
  static const std::vector<OptionSpec> options = {
      // --make first: the usage shows it as the way from a plan or a list to an image.
      {"make", translatable("FILE"), Action::Make, {{translatable("FILE"), AnyImageMaker}}, makeImage},
      {"read", translatable("IMAGE"), Action::Read, {{translatable("IMAGE"), AnyImageMaker}}, runRead},
      {"plan",
       translatable("FILE"),
       Action::Plan,
       {{translatable("IMAGE"), ImageKinds}, {translatable("CHANNELS.csv"), ListKinds, Setting::CallSign}},
       runPlan},
      {"csv", translatable("IMAGE"), Action::Csv, {{translatable("IMAGE"), ImageKinds}}, runCsv},
      {"hex", translatable("IMAGE"), Action::Hex, {{translatable("IMAGE"), ImageKinds}}, runHex},
      {"srec", translatable("IMAGE"), Action::Srec, {{translatable("IMAGE"), ImageKinds}}, runSrec},
      {"compare", translatable("IMAGE"), Action::Compare, {{translatable("IMAGE OTHER"), AnyImageMaker}}, runCompare},
      {"card", translatable("IMAGE"), Action::Card, {{translatable("IMAGE"), AnyImageMaker}}, runCard},
      // No input: the drawing is the same for every radio.
      {"wiring", "", Action::Wiring, {{"", 0}}, runWiring},
      // A CSV file holds no call sign; an image's stamp is one, which
      // --plan may replace, but --read and --compare show as it is.
      {"call",
       translatable("CALL"),
       Setting::CallSign,
       {},
       nullptr,
       {{Action::Plan, ImageKinds | ListKinds},
        {Action::Make, ImageKinds | ListKinds},
        {Action::Read, ListKinds},
        {Action::Compare, ListKinds},
        {Action::Card, ListKinds}}},
      {"first-location", translatable("N"), Setting::FirstLocation, {}, nullptr, listReading(true)},
      {"skip-unusable", "", Setting::SkipUnusable, {}, nullptr, listReading()},
      {"pack", "", Setting::Pack, {}, nullptr, listReading()},
      {"help", "", Action::Help, {}, runHelp},
      {"version", "", Action::Version, {}, runVersion},
  };
  return options;
}

const OptionSpec& optionOf(Action action) {
  const auto& options = commandOptions();
  return *std::find_if(options.begin(), options.end(), [&](const OptionSpec& option) {
    const auto* own = std::get_if<Action>(&option.effect);
    return own != nullptr && *own == action;
  });
}

const OptionSpec& optionOf(Setting setting) {
  const auto& options = commandOptions();
  return *std::find_if(options.begin(), options.end(), [&](const OptionSpec& option) {
    const auto* own = std::get_if<Setting>(&option.effect);
    return own != nullptr && *own == setting;
  });
}

std::string optionName(const OptionSpec& option) { return "--" + std::string(option.name); }

bool isGiven(Setting setting, const CommandLine& command) {
  switch (setting) {
    case Setting::CallSign: return command.callSign.has_value();
    case Setting::FirstLocation: return command.firstLocation.has_value();
    case Setting::SkipUnusable: return command.skipUnusable;
    case Setting::Pack: return command.pack;
  }
  return false;
}

bool goesWith(Setting setting, Action action) { return useOf(optionOf(setting), action) != nullptr; }

std::string actionsNamed(Setting setting) {
  std::vector<std::string> names;
  for (const SettingUse& use : optionOf(setting).uses) names.push_back(optionName(optionOf(use.action)));
  return joinedNames(names);
}

std::string inputActionsNamed() {
  std::vector<std::string> names;
  for (const OptionSpec& option : commandOptions())
    if (!option.forms.empty()) names.push_back(optionName(option));
  return joinedNames(names);
}

std::string usageLines() {
  std::string lines;
  for (const OptionSpec& option : commandOptions())
    for (const InputForm& form : option.forms) lines += usageLine(option, form);
  return lines;
}

std::optional<Note> settingWithoutEffect(const CommandLine& command,
                                         const std::vector<std::reference_wrapper<const Input>>& inputs) {
  const InputKinds read = kindsRead(command.action);
  for (const Input& input : inputs)
    if (!holds(read, input.kind.kind)) return std::nullopt;
  for (const OptionSpec& option : commandOptions()) {
    const auto* setting = std::get_if<Setting>(&option.effect);
    if (setting == nullptr || !isGiven(*setting, command)) continue;
    const SettingUse* use = useOf(option, command.action);
    if (use == nullptr) continue;  // the parser refuses it
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const Input& input) { return holds(use->kinds, input.kind.kind); }))
      continue;
    const std::string what = kindsNamed(use->kinds);
    if (inputs.size() == 1)
      return Note{NoteKind::Error, inputs.front().get().name, 0, 0,
                  say("{1} is for {2}, and this is {3}: it would change nothing",
                      {optionName(option), what, kindName(inputs.front().get().kind.kind)})};
    return Note{NoteKind::Error, "", 0, 0,
                say("{1} is for {2}, and neither {3} nor {4} is one: it would change nothing",
                    {optionName(option), what, shownName(inputs[0].get().name), shownName(inputs[1].get().name)})};
  }
  return std::nullopt;
}

}  // namespace kavolt
