// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line, GNU style: long options, `--name=value` or `--name
// value`, unambiguous abbreviations, `--` before an argument that starts
// with a dash. Without arguments the program is the interactive dialogue.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plan/chirp_csv.hpp"

namespace kavolt {

enum class Action { Dialogue, Read, Plan, Make, Csv, Hex, Srec, Compare, Card, Wiring, Help, Version };
// The options that are no action of their own, but change one.
enum class Setting { CallSign, FirstLocation, SkipUnusable, Pack };

struct CommandLine {
  Action action = Action::Dialogue;
  std::string file;       // for every action but Help, Version and Wiring; "-" is standard input
  std::string otherFile;  // Compare's second image, its operand
  // The settings. Which actions each goes with, and which inputs it acts
  // on there, is the options table's (command/command_options.hpp).
  // --call: the call sign of a CHIRP list's plan, which holds none; of an
  // image's plan (--plan, --make), the one that replaces its stamp.
  std::optional<std::string> callSign;
  bool skipUnusable = false;         // --skip-unusable: a CSV row that cannot be a channel is skipped, not refused
  bool pack = false;                 // --pack: a list's usable memories in turn are channels 1 to 20
  std::optional<int> firstLocation;  // --first-location: the list's location of channel 1; --csv's row numbers
  // How many notes of a kind about a CHIRP list's rows its messages name
  // before "and N more" (MaxRowNotes); none of the options: the caller's.
  std::size_t rowNoteLimit = MaxRowNotes;
};

// What is wrong, as the line after "kavolt: " says it.
struct UsageError {
  std::string message;
};

// `arguments` without the program name. Only --compare takes an operand,
// its second image: `--compare A B`. --help and --version take effect
// where they stand; what comes before them must be right.
std::variant<CommandLine, UsageError> parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kavolt
