// SPDX-License-Identifier: GPL-3.0-or-later
// An option whose standard output is one of its own input files, made by
// the shell's redirections as a user types them, under the input's name, a
// hard link or a symbolic link: the run is refused before it writes a byte,
// and the input keeps its bytes and its length.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

struct OutputCase {
  const char* why;
  const char* command;      // after "$KAVOLT", in a directory with IMG, its links and plan.txt
  const char* named;        // the input the message names
  const char* status;       // as the shell says it
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.why; }

class OwnOutputIsAnInput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OwnOutputIsAnInput, IsRefusedAndWritesNothing) {
  const OutputCase& c = GetParam();
  TemporaryDirectory directory;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600"});
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << plan;
  const PlainRun made = runPlain(plan, directory.path());
  ASSERT_EQ(made.status, exitedWith(0)) << made.errors;
  const CommandRun setup = runShell("mv PA0XXX.BIN IMG && ln IMG hard && ln -s IMG soft", directory.path());
  ASSERT_EQ(setup.status, exitedWith(0)) << setup.errors;
  const std::string image = fileContents(directory.path() / "IMG");
  ASSERT_EQ(image.size(), 4096u);

  const CommandRun run =
      runShell(std::string("\"$KAVOLT\" ") + c.command + "; echo \"status $?\" >status.txt", directory.path());
  EXPECT_EQ(fileContents(directory.path() / "status.txt"), std::string("status ") + c.status + "\n") << run.errors;
  EXPECT_EQ(run.errors, std::string("kavolt: ") + c.named +
                            ": this run's own standard output: no output is written into its input\n");
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "IMG"), image), "");
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, OwnOutputIsAnInput,
    ::testing::Values(
        OutputCase{"a CSV export appended to its image", "--csv IMG >>IMG", "IMG", "1"},
        OutputCase{"Intel HEX written over its image in place", "--hex IMG 1<>IMG", "IMG", "1"},
        OutputCase{"S-records into a hard link of the image", "--srec hard 1<>IMG", "hard", "1"},
        OutputCase{"the table into the image through a symbolic link", "--read soft >>IMG", "soft", "1"},
        OutputCase{"the plan of an image appended to it", "--plan IMG >>soft", "IMG", "1"},
        OutputCase{"the channel card into its image", "--card IMG >>hard", "IMG", "1"},
        OutputCase{"the image as standard input, and the output too", "--read - <IMG 1<>IMG", "-", "1"},
        OutputCase{"--compare into its second image: trouble (2), not a difference (1)",
                   "--compare plan.txt IMG >>IMG", "IMG", "2"}));

// The same options into another file, or with an input that is a link to
// nothing the output is, write as always.
TEST(OwnOutputIsAnInput, AnotherFileIsWritten) {
  TemporaryDirectory directory;
  const PlainRun made = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path());
  ASSERT_EQ(made.status, exitedWith(0)) << made.errors;
  const CommandRun run = runShell("cp PA0XXX.BIN copy && \"$KAVOLT\" --csv PA0XXX.BIN >>copy", directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
  EXPECT_GT(fileContents(directory.path() / "copy").size(), 4096u);
}

}  // namespace
}  // namespace kavolt::testing
