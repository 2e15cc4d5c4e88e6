// SPDX-License-Identifier: GPL-3.0-or-later
// A run whose own standard input, output or error is the very image file
// it is to write, made by the shell's redirections as a user types them:
// the run is refused before it writes a byte of the image, exit status 1,
// and says why; the file holds nothing of an image, and an old image that
// a redirection appends to keeps its bytes.

#include <gtest/gtest.h>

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
  const char* redirections;  // after "$KAVOLT"
  std::vector<std::string> entries;
  bool olderImageFirst;  // PA0XXX.BIN holds an older image before the run
  bool refusalOnStandardError;  // the message reaches the test's standard error
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.why; }

class OwnStreamIsTheImage : public ::testing::TestWithParam<StreamCase> {};

TEST_P(OwnStreamIsTheImage, IsRefusedBeforeAByteOfTheImage) {
  const StreamCase& c = GetParam();
  TemporaryDirectory directory;
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText("pa0xxx", c.entries);
  const std::string older = c.olderImageFirst ? olderImage() : std::string();
  if (c.olderImageFirst) {
    ASSERT_EQ(older.size(), 4096u);
    std::ofstream(directory.path() / "PA0XXX.BIN", std::ios::binary) << older;
  }
  const CommandRun run =
      runShell(std::string("\"$KAVOLT\" ") + c.redirections + "; echo \"status $?\" >status.txt", directory.path());
  EXPECT_EQ(fileContents(directory.path() / "status.txt"), "status 1\n") << run.errors;
  if (c.refusalOnStandardError) {
    EXPECT_NE(run.errors.find(Refusal), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kavolt: PA0XXX.BIN: this run's own standard input, output or error"), std::string::npos) << run.errors;
  }

  const std::string file = fileContents(directory.path() / "PA0XXX.BIN");
  if (c.olderImageFirst) {
    ASSERT_GE(file.size(), older.size());
    EXPECT_EQ(imageDifferences(file.substr(0, older.size()), older), "") << "the older image was written over";
    EXPECT_EQ(file.substr(older.size()).find('\xFF'), std::string::npos) << "image bytes after the older image";
  } else {
    // The shell made it empty; whatever the run said went in as text, and
    // not one fill byte of an image.
    EXPECT_EQ(file.find('\xFF'), std::string::npos) << file.size() << " bytes, with image bytes among them";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, OwnStreamIsTheImage,
    ::testing::Values(
        StreamCase{"the transcript into the image", "<plan.txt >PA0XXX.BIN", {"145.000", "145.600"}, false, true},
        StreamCase{"the messages of a plan with warnings into the image", "<plan.txt >/dev/null 2>PA0XXX.BIN",
                   {"145.001", "145.600"}, false, false},
        StreamCase{"the transcript appended to an older image", "<plan.txt >>PA0XXX.BIN", {"145.000"}, true, true},
        StreamCase{"the messages appended to an older image", "<plan.txt >/dev/null 2>>PA0XXX.BIN", {"145.001"},
                   true, false}));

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

// A typed run whose standard error is the image: refused as soon as the
// call sign names it, before the 40 entries are typed for nothing; the
// screen says why, the file stays as the shell left it, empty, and the
// terminal is given back.
class TypedRunWithErrorsIntoTheImage : public SessionInDirectory {};

TEST_F(TypedRunWithErrorsIntoTheImage, IsRefusedOnTheScreenAtTheCallSign) {
  SessionOptions o = options();
  o.program = "/bin/sh";
  o.arguments = {"-c", std::string("exec '") + KAVOLT_BINARY + "' 2>PA0XXX.BIN"};
  TerminalSession session(o);
  enterCallSign(session, "pa0xxx");
  ASSERT_TRUE(session.waitForText(Refusal)) << session.dump();
  ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
  const auto status = session.typeUntilExit("k");
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
  expectTerminalRestored(session);
  EXPECT_EQ(fileContents(directory.path() / "PA0XXX.BIN"), "");
}

}  // namespace
}  // namespace kavolt::testing
