// SPDX-License-Identifier: GPL-3.0-or-later
// One rule for every action: a setting that acts on none of the inputs
// given would change nothing, and is a usage error that says why, not an
// option taken and passed over. The command lines run as the program runs
// them, on real files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "command/command_options.hpp"
#include "command/image_input.hpp"
#include "image/eprom_image.hpp"
#include "plan/chirp_csv.hpp"
#include "support/note_lines.hpp"

namespace kavolt {
namespace {

// These tests drive whole command lines through parseCommandLine and the chosen action's run
// function, and compare exit status, standard error and standard output with a table. The fixture
// first builds a fresh directory holding a plan file, two identical images made from that plan and
// a CHIRP list, so each kind of input is a real file. run() then works inside that directory,
// which lets the arguments and the expected messages use bare names such as IMAGE. The plan's
// length matters: 26 bytes of text and 38 newlines make the 64 bytes that one expected message
// quotes.
std::string planText() {
  std::string plan = "PA0XXX\n\n\n\n145.500\n145.500\n";
  for (int i = 0; i < 38; ++i) plan += "\n";
  return plan;
}

class SettingRule : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[] = "/tmp/kavolt-setting-rule-XXXXXX";
    // mkdtemp replaces the X's in the array itself, so the array must be writable and directory_
    // can be set only after the call. A fatal failure here also keeps the test body from running.
    ASSERT_NE(::mkdtemp(path), nullptr);
    directory_ = path;
    CommandLine read;
    // An image is made from plan text as part of an action, so a minimal Read command stands in
    // for a parsed one.
    read.action = Action::Read;
    const std::string image = *imageOfInput(planText(), read).image;
    put("IMAGE", image);
    put("OTHER", image);
    put("PLAN", planText());
    ChannelFrequencyTable channels{};
    // The braces zero the whole table, so the list carries just one used channel, on the plan's
    // own 145.500 MHz.
    channels[0] = {145'500'000, 145'500'000};
    put("LIST.csv", writeChirpCsv(channels));
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  void put(const std::string& name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a command reads it.
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

  // The command line's output, run in the directory as the program runs it.
  CommandOutput run(const std::vector<std::string>& arguments) {
    const auto parsed = parseCommandLine(arguments);
    // The message is fetched only when the expectation fails, because the variant then holds the
    // UsageError. The next line would throw on such a variant, so the arguments in the table must
    // parse: the rule under test is applied when the action runs, not while parsing.
    EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<UsageError>(parsed).message;
    const CommandLine& command = std::get<CommandLine>(parsed);
    // The working directory belongs to the whole process. It has to be put back before TearDown
    // removes the directory, or the next call of current_path() would ask for a directory that is
    // gone.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    CommandOutput output = optionOf(command.action).run(command);
    std::filesystem::current_path(before);
    return output;
  }

  std::filesystem::path directory_;
};

// The cases come in contrasts. --first-location is refused for IMAGE against OTHER, but accepted
// for IMAGE against LIST.csv, where one input is a list. The last case fixes the precedence: an
// input of the wrong kind gives ExitFailure even though a setting is present as well.
TEST_F(SettingRule, ASettingThatChangesNothingIsAUsageError) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;  // the whole of standard error; "" when the run may say what it says
    const char* why;
  } const cases[] = {
      {{"--read", "IMAGE", "--first-location", "0"},
       ExitUsage,
       "kavolt: IMAGE: --first-location would change nothing in a 2732 image\n",
       "an image has no locations to number from"},
      {{"--read", "IMAGE", "--skip-unusable"},
       ExitUsage,
       "kavolt: IMAGE: --skip-unusable would change nothing in a 2732 image\n",
       "an image has no rows to skip"},
      {{"--compare", "IMAGE", "OTHER", "--first-location", "3"},
       ExitUsage,
       "kavolt: --first-location would change nothing in IMAGE or OTHER\n",
       "neither image of a comparison is a list"},
      {{"--plan", "IMAGE", "--first-location", "5"},
       ExitUsage,
       "kavolt: IMAGE: --first-location would change nothing in a 2732 image\n",
       "--plan follows the same rule as --read"},
      {{"--read", "PLAN", "--call", "PA0YYY"},
       ExitUsage,
       "kavolt: PLAN: --call would change nothing in a plan file\n",
       "a plan names its own call sign, which the table shows"},
      {{"--read", "IMAGE", "--call", "PA0YYY"},
       ExitUsage,
       "kavolt: IMAGE: --call would change nothing in a 2732 image\n",
       "--read shows the stamp as it is"},
      {{"--plan", "IMAGE", "--call", "PA0YYY"}, ExitSuccess, "", "--plan of an image puts the call sign in the plan"},
      {{"--read", "LIST.csv", "--call", "PA0YYY", "--first-location", "1", "--skip-unusable"},
       ExitSuccess,
       "",
       "a list takes them all"},
      {{"--compare", "IMAGE", "LIST.csv", "--call", "PA0XXX", "--first-location", "1"},
       ExitSuccess,
       "",
       "a setting that acts on one of the two inputs changes something"},
      {{"--csv", "IMAGE", "--first-location", "0"}, ExitSuccess, "", "--csv numbers the image's channels from N"},
      {{"--plan", "PLAN", "--first-location", "5"},
       ExitFailure,
       "kavolt: PLAN: not a 2732 image: 64 bytes instead of 4096, nor a CHIRP CSV export: its first line names no "
       "column Frequency\n",
       "an input the action does not take is refused for that, whatever the settings"},
  };
  for (const Case& c : cases) {
    const CommandOutput output = run(c.arguments);
    EXPECT_EQ(output.status, c.status) << c.why << ": " << noteLines(output.notes);
    if (*c.message != '\0') {
      EXPECT_EQ(noteLines(output.notes), c.message) << c.why;
    }
    // A refused run must leave standard output empty, so that a redirected file never holds half a
    // result beside an error.
    if (c.status != ExitSuccess) {
      EXPECT_EQ(output.out, "") << c.why;
    }
  }
}

}  // namespace
}  // namespace kavolt
