// SPDX-License-Identifier: GPL-3.0-or-later
// A run whose own standard input, output or error is the very image file
// it is to write, made by the shell's redirections as a user types them:
// the run is refused before it writes a byte of the image, exit status 1,
// and says why; the file gets nothing of the run, and an old image that a
// redirection appends to keeps its bytes and its length.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* Refusal = "File already open";

// An image of another plan, which a run must not touch.
std::string olderImage() {
  TemporaryDirectory elsewhere;
  const PlainRun run = runPlain(planText("pa0xxx", {"145.200", "145.800"}), elsewhere.path());
  return run.status == exitedWith(0) ? fileContents(elsewhere.path() / "PA0XXX.BIN") : std::string();
}

struct StreamCase {
  const char* why;
  const char* setup;         // shell commands run first, in the directory
  const char* redirections;  // after "$KAVOLT"
  std::vector<std::string> entries;
  bool olderImageFirst;  // PA0XXX.BIN holds an older image before the run
  bool refusalOnStandardError;  // the message reaches the test's standard error
  const char* streamFile = "PA0XXX.BIN";  // the file the redirection writes to
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.why; }

class OwnStreamIsTheImage : public ::testing::TestWithParam<StreamCase> {};

// Nothing of the run goes into the file, from its first byte of output on:
// not the refusal's report, not the rest of the transcript, not the
// messages. `>` leaves it empty, `>>` leaves the older image as it was.
TEST_P(OwnStreamIsTheImage, IsRefusedAndGetsNothingOfTheRun) {
  const StreamCase& c = GetParam();
  TemporaryDirectory directory;
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText("pa0xxx", c.entries);
  const std::string older = c.olderImageFirst ? olderImage() : std::string();
  if (c.olderImageFirst) {
    ASSERT_EQ(older.size(), 4096u);
    std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  }
  const CommandRun run = runShell(
      std::string(c.setup) + "\n\"$KAVOLT\" " + c.redirections + "; echo \"status $?\" >status.txt", directory.path());
  EXPECT_EQ(fileContents(directory.path() / "status.txt"), "status 1\n") << run.errors;
  if (c.refusalOnStandardError) {
    EXPECT_NE(run.errors.find(Refusal), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kavolt: PA0XXX.BIN: this run's own standard input, output or error"), std::string::npos) << run.errors;
  }
  const std::string file = fileContents(directory.path() / c.streamFile);
  if (c.olderImageFirst) {
    EXPECT_EQ(imageDifferences(file, older), "") << file.substr(std::min(file.size(), older.size()));
  } else {
    EXPECT_EQ(file, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, OwnStreamIsTheImage,
    ::testing::Values(
        StreamCase{"the transcript into the image", "", "<plan.txt >PA0XXX.BIN", {"145.000", "145.600"}, false, true},
        StreamCase{"the messages of a plan with warnings into the image",
                   "",
                   "<plan.txt >/dev/null 2>PA0XXX.BIN",
                   {"145.001", "145.600"},
                   false,
                   false},
        StreamCase{"the transcript appended to an older image", "", "<plan.txt >>PA0XXX.BIN", {"145.000"}, true, true},
        StreamCase{"the messages appended to an older image",
                   "",
                   "<plan.txt >/dev/null 2>>PA0XXX.BIN",
                   {"145.001"},
                   true,
                   false},
        StreamCase{
            "both streams appended to an older image", "", "<plan.txt >>PA0XXX.BIN 2>&1", {"145.001"}, true, false},
        StreamCase{"--make's messages appended to an older image",
                   "",
                   "--make plan.txt 2>>PA0XXX.BIN",
                   {"145.001"},
                   true,
                   false},
        StreamCase{"the transcript appended through a hard link",
                   "ln PA0XXX.BIN hard.bin",
                   "<plan.txt >>hard.bin",
                   {"145.000"},
                   true,
                   true},
        StreamCase{"the transcript appended through a symbolic link",
                   "ln -s PA0XXX.BIN link.bin",
                   "<plan.txt >>link.bin",
                   {"145.000"},
                   true,
                   true},
        StreamCase{"the transcript appended to the file the image's name links to",
                   "mv PA0XXX.BIN older.bin && ln -s older.bin PA0XXX.BIN",
                   "<plan.txt >>older.bin",
                   {"145.000"},
                   true,
                   true,
                   "older.bin"}));

// A plan read from the very file its image goes to would be written over
// while the run still reads it.
class PlanInTheImageFile : public ::testing::Test {};

TEST_F(PlanInTheImageFile, IsLeftAsItWas) {
  TemporaryDirectory directory;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600"});
  std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << plan;
  const CommandRun run = runShell("\"$KAVOLT\" <PA0XXX.BIN >/dev/null", directory.path());
  EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
  EXPECT_NE(run.errors.find(Refusal), std::string::npos) << run.errors;
  EXPECT_EQ(fileContents(directory.path() / "PA0XXX.BIN"), plan);
}

// A closed standard error is opened on /dev/null before anything else:
// otherwise the image would be opened as descriptor 2, and the plan's
// warnings would be written into it.
TEST(ClosedStandardError, KeepsTheWarningsOutOfTheImage) {
  TemporaryDirectory directory;
  const std::string plan = planText("pa0xxx", {"145.001", "145.600", "145.0031"});
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << plan;
  const CommandRun run = runShell("\"$KAVOLT\" <plan.txt >/dev/null 2>&-; echo \"status $?\"", directory.path());
  EXPECT_EQ(run.out, "status 0\n") << run.errors;
  TemporaryDirectory alone;
  const PlainRun reference = runPlain(plan, alone.path());
  ASSERT_EQ(reference.status, exitedWith(0));
  ASSERT_NE(reference.errors.find("warning"), std::string::npos) << "the plan gives no warning to lose";
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), fileContents(alone.path() / "PA0XXX.BIN")),
            "");
}

// A typed run whose standard output or error is the image: refused as
// soon as the call sign names it, before the 40 entries are typed for
// nothing; the screen says why, the file stays as the shell left it (empty
// after `>`, the older image after `>>`: not even the transcript of the
// refusal goes in), and the terminal is given back.
struct TypedStreamCase {
  const char* why;
  const char* redirection;
  bool olderImageFirst;
};

void PrintTo(const TypedStreamCase& c, std::ostream* os) { *os << c.why; }

class TypedRunIntoTheImage : public SessionInDirectory, public ::testing::WithParamInterface<TypedStreamCase> {};

TEST_P(TypedRunIntoTheImage, IsRefusedOnTheScreenAtTheCallSign) {
  const TypedStreamCase& c = GetParam();
  const std::string older = c.olderImageFirst ? olderImage() : std::string();
  if (c.olderImageFirst) {
    ASSERT_EQ(older.size(), 4096u);
    std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  }
  SessionOptions o = options();
  o.program = "/bin/sh";
  o.arguments = {"-c", std::string("exec '") + KAVOLT_BINARY + "' " + c.redirection};
  TerminalSession session(o);
  enterCallSign(session, "pa0xxx");
  ASSERT_TRUE(session.waitForText(Refusal)) << session.dump();
  ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
  const auto status = session.typeUntilExit("k");
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
  expectTerminalRestored(session);
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), older), "");
}

INSTANTIATE_TEST_SUITE_P(Redirections, TypedRunIntoTheImage,
                         ::testing::Values(TypedStreamCase{"standard error into the image", "2>PA0XXX.BIN", false},
                                           TypedStreamCase{"the transcript into the image", ">PA0XXX.BIN", false},
                                           TypedStreamCase{"the transcript appended to an older image", ">>PA0XXX.BIN",
                                                           true}));

// A name that leads to the run's own terminal (a link to it): refused at
// the call sign as the run's own stream, and the report still shows there,
// since a terminal keeps nothing of what is written to it.
TEST_F(SessionInDirectory, ANameThatIsALinkToTheRunsTerminalIsRefusedOnIt) {
  TerminalSession session(options());
  const std::string terminal = session.terminalName();
  ASSERT_FALSE(terminal.empty());
  std::filesystem::create_symlink(terminal, directory.path() / "PA0XXX.BIN");
  enterCallSign(session, "pa0xxx");
  ASSERT_TRUE(session.waitForText(Refusal)) << session.dump();
  ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
  const auto status = session.typeUntilExit("k");
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
  expectTerminalRestored(session);
}

}  // namespace
}  // namespace kavolt::testing
