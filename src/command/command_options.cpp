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

const SettingUse* useOf(const OptionSpec& setting, Action action) {
  for (const SettingUse& use : setting.uses)
    if (use.action == action) return &use;
  return nullptr;
}

bool holds(InputKinds kinds, InputKind kind) { return (kinds & kindsOf(kind)) != 0; }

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

// --help's columns: an option and its value, then its help from the
// column after; one too wide for its column stands on a line of its own.
// The help's further lines are indented a little more.
constexpr std::string_view OptionIndent = "  ";
constexpr std::size_t HelpColumn = 17;
constexpr std::string_view HelpGoingOn = "                   ";

// An option's lines of --help.
std::string optionLines(const OptionSpec& option) {
  std::string lines = std::string(OptionIndent) + optionName(option);
  if (!option.argument.empty()) lines += "=" + usageName(option.argument);
  lines += lines.size() + 1 <= HelpColumn ? std::string(HelpColumn - lines.size(), ' ')
                                          : "\n" + std::string(HelpColumn, ' ');
  // gettext gives the catalog's header for an empty text.
  const std::string help = option.help.empty() ? "" : translated(std::string(option.help).c_str());
  for (std::size_t start = 0; start < help.size();) {
    const std::size_t end = std::min(help.find('\n', start), help.size());
    if (start > 0) lines += HelpGoingOn;
    lines += help.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return lines;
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
      {.name = "make",
       .argument = translatable("FILE"),
       .effect = Action::Make,
       .forms = {{translatable("FILE"), AnyImageMaker}},
       .run = makeImage,
       // TRANSLATORS: an option's help in --help, as every other option's: each
       // line break starts a line under the first, at most 60 characters a line.
       .help = translatable("write the image that FILE makes (a plan file, a CSV export\n"
                            "or an image) in the current directory, as a plan run does")},
      {.name = "read",
       .argument = translatable("IMAGE"),
       .effect = Action::Read,
       .forms = {{translatable("IMAGE"), AnyImageMaker}},
       .run = runRead,
       .help = translatable("print the image's call sign, checksum, CRC-32 and channels\n"
                            "(of a plan file or a CSV export: of the image it makes)")},
      {.name = "plan",
       .argument = translatable("FILE"),
       .effect = Action::Plan,
       .forms = {{translatable("IMAGE"), ImageKinds}, {translatable("CHANNELS.csv"), ListKinds, Setting::CallSign}},
       .run = runPlan,
       .help = translatable("write the plan file that makes the image again; FILE is an\n"
                            "image or a CHIRP CSV export")},
      {.name = "csv",
       .argument = translatable("IMAGE"),
       .effect = Action::Csv,
       .forms = {{translatable("IMAGE"), ImageKinds}},
       .run = runCsv,
       .help = translatable("write the image's channels as CHIRP CSV")},
      {.name = "hex",
       .argument = translatable("IMAGE"),
       .effect = Action::Hex,
       .forms = {{translatable("IMAGE"), ImageKinds}},
       .run = runHex,
       .help = translatable("write the image as Intel HEX")},
      {.name = "srec",
       .argument = translatable("IMAGE"),
       .effect = Action::Srec,
       .forms = {{translatable("IMAGE"), ImageKinds}},
       .run = runSrec,
       .help = translatable("write the image as Motorola S-records")},
      // Its value and its operand, the other image, as --help names them.
      {.name = "compare",
       .argument = translatable("IMAGE OTHER"),
       .effect = Action::Compare,
       .forms = {{translatable("IMAGE OTHER"), AnyImageMaker}},
       .run = runCompare,
       .help = translatable("compare two images (or what plan files or CSV exports make)\n"
                            "channel by channel, then by offset")},
      {.name = "card",
       .argument = translatable("IMAGE"),
       .effect = Action::Card,
       .forms = {{translatable("IMAGE"), AnyImageMaker}},
       .run = runCard,
       .help = translatable("write the image's channel card to print, an SVG page of A6:\n"
                            "the call sign and each switch position's frequencies")},
      // No input: the drawing is the same for every radio.
      {.name = "wiring",
       .argument = "",
       .effect = Action::Wiring,
       .forms = {{"", 0}},
       .run = runWiring,
       .help = translatable("write the drawing of the modification as SVG: the sockets'\n"
                            "wires, the 7805 and A10 circuit and the channel switch")},
      // A CSV file holds no call sign; an image's stamp is one, which
      // --plan may replace, but --read and --compare show as it is.
      {.name = "call",
       .argument = translatable("CALL"),
       .effect = Setting::CallSign,
       .uses = {{Action::Plan, ImageKinds | ListKinds},
                {Action::Make, ImageKinds | ListKinds},
                {Action::Read, ListKinds},
                {Action::Compare, ListKinds},
                {Action::Card, ListKinds}},
       .help = translatable("the plan's call sign: needed for a CSV file; with --plan of\n"
                            "an image it replaces the stamped one"),
       .listedAfter = Action::Plan},
      {.name = "first-location",
       .argument = translatable("N"),
       .effect = Setting::FirstLocation,
       .uses = listReading(true),
       .help = translatable("the CSV locations N to N+19 are channels 1 to 20 (default 1)"),
       .listedAfter = Action::Csv},
      {.name = "skip-unusable",
       .argument = "",
       .effect = Setting::SkipUnusable,
       .uses = listReading(),
       .help = translatable("skip a CSV row that cannot be a channel, with a warning"),
       .listedAfter = Action::Csv},
      {.name = "pack",
       .argument = "",
       .effect = Setting::Pack,
       .uses = listReading(),
       .help = translatable("the CSV rows that can be channels, in the order of their\n"
                            "locations, are channels 1 to 20; the others are left out"),
       .listedAfter = Action::Csv},
      {.name = "help",
       .argument = "",
       .effect = Action::Help,
       .run = runHelp,
       .help = translatable("display this help and exit")},
      {.name = "version",
       .argument = "",
       .effect = Action::Version,
       .run = runVersion,
       .help = translatable("output version information and exit")},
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

std::string optionList() {
  std::string list;
  for (const OptionSpec& option : commandOptions()) {
    if (option.listedAfter) continue;
    list += optionLines(option);
    const auto* action = std::get_if<Action>(&option.effect);
    for (const OptionSpec& setting : commandOptions())
      if (action != nullptr && setting.listedAfter == *action) list += optionLines(setting);
  }
  return list;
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
    if (inputs.size() == 1)
      return Note{NoteKind::Error, inputs.front().get().name, 0, 0,
                  say("{1} would change nothing in {2}", {optionName(option), kindName(inputs.front().get().kind.kind)})};
    return Note{NoteKind::Error, "", 0, 0,
                say("{1} would change nothing in {2} or {3}",
                    {optionName(option), shownName(inputs[0].get().name), shownName(inputs[1].get().name)})};
  }
  return std::nullopt;
}

}  // namespace kavolt
