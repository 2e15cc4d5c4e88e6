// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line, GNU style: long options, `--name=value` or `--name
// value`, unambiguous abbreviations, `--` before an argument that starts
// with a dash. Without arguments the program is the interactive dialogue.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kavolt {

enum class Action { Dialogue, Read, Plan, Make, Csv, Hex, Srec, Compare, Help, Version };

struct CommandLine {
  Action action = Action::Dialogue;
  std::string file;                     // for every action but Help and Version; "-" is standard input
  std::string otherFile;                // Compare's second image, its operand
  std::optional<std::string> callSign;  // --call, with Plan, Make, Read and Compare
  // For a CHIRP CSV file: --skip-unusable and --pack, with Plan, Make, Read
  // and Compare; --first-location, with those and Csv.
  bool skipUnusable = false;
  bool pack = false;  // --pack, where --skip-unusable goes
  std::optional<int> firstLocation;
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
