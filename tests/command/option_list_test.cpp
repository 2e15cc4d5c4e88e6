// SPDX-License-Identifier: GPL-3.0-or-later
// --help's list of the options, made from the options table: every row in
// it once, in its place, its help in the columns that GNU programs use.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command/command_options.hpp"
#include "command/usage_text.hpp"

namespace kavolt {
namespace {

struct ListedOption {
  std::string head;                // "--make=FILE"
  std::vector<std::string> lines;  // its help, as --help shows it
};

// The list, taken apart at each line that starts an option.
std::vector<ListedOption> listedOptions(const std::string& list) {
  std::vector<ListedOption> options;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("  --")) {
      const std::size_t end = line.find("  ", 2);
      options.push_back({line.substr(2, end == std::string::npos ? std::string::npos : end - 2), {}});
      if (end != std::string::npos) options.back().lines.push_back(line);
    } else if (!options.empty()) {
      options.back().lines.push_back(line);
    }
  }
  return options;
}

TEST(OptionList, EveryOptionOnceWithItsHelpInItsColumns) {
  const std::string list = optionList();
  const std::vector<ListedOption> listed = listedOptions(list);
  std::vector<std::string> heads;
  for (const ListedOption& option : listed) heads.push_back(option.head);
  for (const OptionSpec& option : commandOptions()) {
    const std::string head = optionName(option) + (option.argument.empty() ? "" : "=" + std::string(option.argument));
    EXPECT_EQ(std::count(heads.begin(), heads.end(), head), 1) << head << " is listed once, with its value";
    EXPECT_FALSE(option.help.empty()) << head << " has its help";
  }
  EXPECT_EQ(listed.size(), commandOptions().size()) << list;
  for (const ListedOption& option : listed) {
    ASSERT_FALSE(option.lines.empty()) << option.head << ": no help";
    for (std::size_t i = 0; i < option.lines.size(); ++i) {
      const std::string& line = option.lines[i];
      // The first line of help starts at the help's column, beside the
      // option or under it; the others a little further in.
      const std::size_t column = line.find_first_not_of(' ', line.starts_with("  --") ? 2 + option.head.size() : 0);
      EXPECT_EQ(column, i == 0 ? 17u : 19u) << option.head << ": " << line;
      EXPECT_LE(line.size(), 79u) << option.head << ": a line wider than a terminal of 80 columns";
    }
  }
  EXPECT_NE(helpText().find("\n\n" + list + "\n"), std::string::npos) << "--help holds the list as a part of its own";
}

// A setting is listed after the action whose output it shapes most, before
// the next action; the actions in the table's order, as the usage lines.
TEST(OptionList, SettingsAfterTheirAction) {
  const std::vector<ListedOption> listed = listedOptions(optionList());
  std::vector<std::string> order;
  for (const ListedOption& option : listed) order.push_back(option.head.substr(0, option.head.find('=')));
  const std::vector<std::string> expected = {
      "--make", "--read", "--plan",    "--call", "--csv",    "--first-location", "--skip-unusable", "--pack",
      "--hex",  "--srec", "--compare", "--card", "--wiring", "--help",           "--version",
  };
  EXPECT_EQ(order, expected);
  for (const OptionSpec& option : commandOptions())
    EXPECT_EQ(option.listedAfter.has_value(), std::holds_alternative<Setting>(option.effect))
        << optionName(option) << ": a setting is listed after an action, an action in its own place";
}

}  // namespace
}  // namespace kavolt
