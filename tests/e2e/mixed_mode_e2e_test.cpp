// SPDX-License-Identifier: GPL-3.0-or-later
// Runs where only one of standard input and standard output is the
// terminal: a plan file typed into a terminal session, and a terminal
// session whose transcript goes to a file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "e2e/plain_run.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/screen_landmarks.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// The built program under a shell that redirects one of its halves.
SessionOptions redirected(const fs::path& directory, const std::string& redirection) {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("exec '") + KAVOLT_BINARY + "' " + redirection};
  options.workingDirectory = directory;
  return options;
}

TEST(MixedMode, PlanFileDrawsEveryScreenOnTheTerminal) {
  TemporaryDirectory directory;
  std::ofstream(directory.path() / "plan.txt") << planText("pa0xxx", {"145.000", "145.600"});
  TerminalSession session(redirected(directory.path(), "< plan.txt"));
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(0));
  // The pages and the entry screen went by on the terminal, which ends
  // cleared; then the closing report, as a typed run ends.
  EXPECT_NE(session.output().find(WiringLastLine), std::string::npos);
  EXPECT_NE(session.output().find("Ontvangen"), std::string::npos);
  EXPECT_EQ(session.rowText(1), "kavolt: warning: channels 2 to 20 are empty: the radio tunes 144.4125 MHz there")
      << session.dump();
  EXPECT_EQ(session.rowText(2), "kavolt: wrote PA0XXX.BIN: checksum C609, CRC-32 2FA897F1") << session.dump();
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << session.dump();
  EXPECT_EQ(session.cell(1, 1).background, 0);
  EXPECT_TRUE(session.cursorVisible());
  EXPECT_FALSE(session.onAlternateScreen());
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(static_cast<unsigned char>(image[1152]), 56);
  EXPECT_EQ(static_cast<unsigned char>(image[128]), 132);
}

// The way from a CHIRP list to an image in one line: the second program
// draws its screens on the terminal, and what it says about the plan and
// the file it wrote is on the terminal once they are over.
TEST(MixedMode, AnExportPipedIntoASecondRunEndsWithItsClosingReport) {
  TemporaryDirectory directory;
  fs::copy_file(fs::path(CSV_FIXTURES) / "empty_frequency.csv", directory.path() / "list.csv");
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("'") + KAVOLT_BINARY + "' --plan list.csv --call PA0XXX | '" +
                                 KAVOLT_BINARY + "'"};
  options.workingDirectory = directory.path();
  TerminalSession session(options);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(0));
  EXPECT_NE(session.output().find("Ontvangen"), std::string::npos) << "the screens were drawn";
  ASSERT_TRUE(session.waitForText("kavolt: wrote PA0XXX.BIN: checksum C6D3, CRC-32 33545F68")) << session.dump();
  EXPECT_EQ(session.rowText(1) + " " + session.rowText(2),  // wrapped at the blank in column 81
            "kavolt: warning: channels 2 and 4 to 20 are empty: the radio tunes 144.4125 MHz there")
      << session.dump();
  EXPECT_FALSE(session.onAlternateScreen());
  EXPECT_EQ(fileContents(directory.path() / "PA0XXX.BIN").size(), 4096u);
}

TEST(MixedMode, PlanFileOnATerminalThatCannotBeDrivenShowsTheTranscriptThere) {
  TemporaryDirectory directory;
  std::ofstream(directory.path() / "plan.txt") << planText("pa0xxx", {"145.000", "145.600"});
  SessionOptions options = redirected(directory.path(), "< plan.txt");
  options.term = "dumb";  // no cursor addressing: the screens cannot be drawn in place
  TerminalSession session(options);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(0)) << session.output();
  // Every screen went to the terminal as plain lines, without one escape
  // sequence that the terminal could not take.
  EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << session.output();
  std::string transcript = session.output();
  for (std::size_t at = transcript.find("\r\n"); at != std::string::npos; at = transcript.find("\r\n", at))
    transcript.erase(at, 1);  // the terminal's own line ends
  const auto screens = transcriptScreens(transcript);
  ASSERT_GE(screens.size(), 4u) << transcript;
  EXPECT_EQ(screens[0][4], "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN pa0xxx");
  EXPECT_NE(transcript.find("A11 wordt gebruikt voor 20 kanaalschakelaar."), std::string::npos);
  EXPECT_NE(transcript.find("Ontvangen"), std::string::npos);
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(static_cast<unsigned char>(image[1152]), 56);
  EXPECT_EQ(static_cast<unsigned char>(image[128]), 132);
  EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore()));
}

TEST(MixedMode, TypingAtATerminalThatCannotBeDrivenIsRefusedAlsoWithTheTranscriptRedirected) {
  TemporaryDirectory directory;
  SessionOptions options = redirected(directory.path(), "> transcript.txt");
  options.term = "dumb";  // the keys would come from it, and it cannot show the screens they answer
  TerminalSession session(options);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(2));
  EXPECT_EQ(
      session.output(),
      "kavolt: een terminal van het type \"dumb\" kan ik niet besturen; start kavolt in een terminal van een"
      " bekend type (bijvoorbeeld TERM=xterm-256color) of geef het kanaalplan als bestand: kavolt < plan.txt\r\n");
  EXPECT_EQ(fileContents(directory.path() / "transcript.txt"), "");
  EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore()));
}

// With the screens on a terminal, a plan is checked as strictly as without
// one, its messages go whole to standard error, and the terminal is left
// as it was.
TEST(MixedMode, PlanFaultsAndWarningsGoToStandardError) {
  const struct {
    std::string plan;
    int status;
    std::string errors;
    bool image;
    const char* why;
  } cases[] = {
      {planText("pa0xxx", {"145,000"}), 1,
       "kavolt: plan line 5: \"145,000\" holds a comma, which typed input refuses (\"Redo from start\"); the "
       "transmit frequency of channel 1 was expected, with a decimal point as in 145.000\n",
       false, "a fault stops the run before the image"},
      {planText("pa0xxx", {"433.500"}), 0,
       "kavolt: plan line 5: warning: channel 1 transmit \"433.500\" is no channel of this radio (144.3000 to "
       "146.7875 MHz in steps of 12.5 kHz); its byte 164 stands for 146.0000 MHz\n"
       "kavolt: warning: channels 2 to 20 and channel 1 receive are empty: the radio tunes 144.4125 MHz there\n"
       "kavolt: wrote PA0XXX.BIN: checksum C5FA, CRC-32 5BFE28B6\n",
       true, "a slip is named once the image is written, and the closing report ends the run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TemporaryDirectory directory;
    std::ofstream(directory.path() / "plan.txt") << c.plan;
    TerminalSession session(redirected(directory.path(), "< plan.txt 2> errors.txt"));
    const auto status = session.waitForExit();
    ASSERT_TRUE(status) << session.dump();
    EXPECT_EQ(*status, exitedWith(c.status));
    EXPECT_EQ(fileContents(directory.path() / "errors.txt"), c.errors);
    EXPECT_EQ(fs::exists(directory.path() / "PA0XXX.BIN"), c.image);
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_FALSE(session.onAlternateScreen());
  }
}

TEST(MixedMode, TypingAtTheTerminalWritesATranscript) {
  TemporaryDirectory directory;
  TerminalSession session(redirected(directory.path(), "> transcript.txt"));
  // The screens are drawn where the user types.
  ASSERT_TRUE(session.waitForRow(3, IntroductionLines[2])) << session.dump();
  ASSERT_TRUE(session.waitFor(
      [&] { return session.cursorRow() == CallSignRow && session.cursorColumn() == CallSignColumn; }));
  session.type("n0call\r");
  ASSERT_TRUE(session.waitForRow(10, RefusalRows[0]));
  const auto status = session.typeUntilExit("x");
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, exitedWith(3));  // refused: no image
  const std::string transcript = fileContents(directory.path() / "transcript.txt");
  EXPECT_EQ(transcript.find('\x1b'), std::string::npos);
  const auto screens = transcriptScreens(transcript);
  ASSERT_EQ(screens.size(), 2u) << transcript;
  EXPECT_EQ(screens[0][4], callSignRowWith("n0call"));
  EXPECT_EQ(screens[1][13], RefusalSignature);
  EXPECT_EQ(session.modesNow().c_lflag, session.modesBefore().c_lflag);
}

// A typed run whose screens go to a transcript file as well ends with a
// report: the report's first line goes to standard error too, for a log
// that keeps neither the screen nor the transcript.
TEST(MixedMode, TypedRunWithATranscriptReportsItsFailureOnStandardError) {
  TemporaryDirectory directory;
  TerminalSession session(redirected(directory.path(), "> transcript.txt 2> errors.txt"));
  enterCallSign(session, "pa.0x");
  ASSERT_TRUE(session.waitForText("Hit any key to return to system")) << session.dump();
  const auto status = session.typeUntilExit("x");
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, exitedWith(1));
  const std::string errors = fileContents(directory.path() / "errors.txt");
  // Which character makes no file name, then the report.
  const std::string report =
      "kavolt: the call sign \"pa.0x\" gives the file name \"PA.0X.BIN\": \"PA.0X.BIN\" has two dots, and a file "
      "name has one\nkavolt: Bad file name in module KAVOLT   at address ";
  EXPECT_EQ(errors.substr(0, report.size()), report) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
}

// Standard input closed, the terminal on standard output: the terminal
// opened again for the screens must not take descriptor 0, or the keys
// typed there would be read as a plan. The input is empty instead.
TEST(MixedMode, ClosedStandardInputIsAnEmptyPlanNotTheTerminal) {
  TemporaryDirectory directory;
  TerminalSession session(redirected(directory.path(), "<&-"));
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << "reads the terminal as its plan\n" << session.dump();
  EXPECT_EQ(*status, exitedWith(1));
  EXPECT_NE(session.output().find("kavolt: plan line 1: missing: the plan is empty"), std::string::npos)
      << session.output();
  EXPECT_FALSE(fs::exists(directory.path() / "PA0XXX.BIN"));
}

// A typed run whose transcript's reader has gone (`| head -1`), started with
// SIGPIPE at its default (a pseudo-terminal's own child would inherit it
// ignored and hide the fault): the lost transcript must not cost the image.
TEST(MixedMode, TypedRunWhoseTranscriptReaderHasGoneStillWritesTheImage) {
  TemporaryDirectory directory;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("{ env --default-signal=PIPE '") + KAVOLT_BINARY +
                                 "'; echo $? > status.txt; } | head -1 > /dev/null"};
  options.workingDirectory = directory.path();
  TerminalSession typed(options);
  enterCallSign(typed, "pa0xxx");
  awaitScreen(typed, WiringPage);
  typed.type("xyz");
  awaitScreen(typed, EntryScreen);
  if (HasFatalFailure()) return;
  for (int entry = 0; entry < 40; ++entry) typed.type("\r");
  const auto status = typed.waitForExit();
  ASSERT_TRUE(status) << typed.dump();
  EXPECT_EQ(fileContents(directory.path() / "status.txt"), "1\n") << typed.output();
  EXPECT_NE(typed.output().find("kavolt: cannot write the transcript: Broken pipe"), std::string::npos)
      << typed.output();
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedImage("PA0XXX", {})), "");
}

// The transcript's reader leaves while the terminal shows the wiring page
// (the test ends it by SIGPIPE), so the next screen's transcript write fails. Its
// message must wait until the terminal is given back: written on the
// driven terminal, at the page's cursor on row 24, it wrapped onto row 25
// and scrolled the screen, and the next page came out with rows of the
// old one mixed in. The regulator page must look as in a run whose reader
// stays.
TEST(MixedMode, ATranscriptReaderThatLeavesMidRunLeavesTheScreensWhole) {
  const auto regulatorPageRows = [](bool readerLeaves) {
    TemporaryDirectory directory;
    SessionOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", std::string("{ '") + KAVOLT_BINARY +
                                   "'; echo $? > status.txt; } | sh -c 'echo $$ > reader.pid; exec cat > /dev/null'"};
    options.workingDirectory = directory.path();
    TerminalSession typed(options);
    enterCallSign(typed, "pa0xxx");
    awaitScreen(typed, WiringPage);
    if (readerLeaves) {
      // The reader's shell writes its id as it starts, which may come
      // after the first screens.
      int reader = 0;
      typed.waitFor([&] {
        std::ifstream(directory.path() / "reader.pid") >> reader;
        return reader > 0;
      });
      EXPECT_GT(reader, 0);
      if (reader > 0) ::kill(reader, SIGPIPE);  // a death the shell does not announce on the terminal
      typed.waitFor([&] { return ::kill(reader, 0) != 0 || errno != EPERM; });
      typed.settle();
    }
    typed.type("x");
    awaitScreen(typed, RegulatorPage);
    std::string rows;
    for (int row = 1; row <= 25; ++row) rows += typed.rowText(row) + "\n";
    typed.type("yz");
    awaitScreen(typed, EntryScreen);
    for (int entry = 0; entry < 40; ++entry) typed.type("\r");
    const auto status = typed.waitForExit();
    EXPECT_TRUE(status) << typed.dump();
    if (readerLeaves) {
      EXPECT_NE(typed.output().find("kavolt: cannot write the transcript: Broken pipe"), std::string::npos);
    }
    EXPECT_EQ(fileContents(directory.path() / "status.txt"), readerLeaves ? "1\n" : "0\n");
    EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedImage("PA0XXX", {})), "");
    return rows;
  };
  EXPECT_EQ(regulatorPageRows(true), regulatorPageRows(false));
}

// A plan run drawn on the terminal, its plan from a slow pipe (a named
// one here, which the test writes into as `(sleep 10; cat plan.txt) |`
// would): the terminal's Ctrl+C and quit key stop it as they stop any
// program, while it waits for its plan's lines and while it waits for
// another run's image, whose notice says so. No image is written (an older
// one stays as it was), the status is the signal's, and the terminal is
// given back as the run's normal end leaves it: cleared, no screen and no
// notice of the run left on it, in the terminal's own colours.
enum class PlanMoment { BeforeItsFirstLine, HalfwayThroughThePlan, WaitingForAnotherRun };

struct StopKeyCase {
  const char* why;
  PlanMoment moment;
  std::string_view key;
  int signal;
};

void PrintTo(const StopKeyCase& c, std::ostream* os) { *os << c.why; }

class PlanRunStoppedFromItsKeyboard : public ::testing::TestWithParam<StopKeyCase> {};

TEST_P(PlanRunStoppedFromItsKeyboard, EndsWithoutAnImage) {
  const StopKeyCase& c = GetParam();
  TemporaryDirectory directory;
  const fs::path image = directory.path() / "PA0XXX.BIN";
  const std::string older = expectedImage("PA0XXX", {});
  std::ofstream(image, std::ios::binary) << older;
  int held = -1;
  if (c.moment == PlanMoment::WaitingForAnotherRun) {
    held = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
  }
  const fs::path pipe = directory.path() / "plan.pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opened for both directions, so that it opens at once and never ends.
  int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  TerminalSession session(redirected(directory.path(), "< plan.pipe"));
  const std::string plan = planText("pa0xxx", {"145.000", "145.600"});
  const auto send = [&](const std::string& text) {
    ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  ASSERT_TRUE(session.waitForText(CallSignPrompt)) << session.dump();
  switch (c.moment) {
    case PlanMoment::BeforeItsFirstLine: break;
    case PlanMoment::HalfwayThroughThePlan:
      send(plan.substr(0, plan.find("145.600")));
      ASSERT_TRUE(session.waitForText("kanaal  1 Zenden 145.000      Ontvangen")) << session.dump();
      break;
    case PlanMoment::WaitingForAnotherRun:
      // The whole plan, and its end: the run takes the last line for the
      // last only once the input ends.
      send(plan);
      ::close(writer);
      writer = -1;
      ASSERT_TRUE(
          session.waitForRow(25, "Wacht: PA0XXX.BIN wordt nu door een ander programma geschreven. Ctrl+C stopt."))
          << session.dump();
      break;
  }
  session.settle();
  session.type(c.key);
  const auto status = session.waitForExit();
  if (writer >= 0) ::close(writer);
  if (held >= 0) ::close(held);
  ASSERT_TRUE(status) << "the run went on\n" << session.dump();
  EXPECT_EQ(*status, killedBy(c.signal)) << describe(*status);
  expectTerminalRestored(session);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << "row " << row << "\n" << session.dump();
  EXPECT_EQ(session.cell(25, 1).background, 0) << session.dumpColors();
  EXPECT_EQ(fileContents(image), older);
}

INSTANTIATE_TEST_SUITE_P(Moments, PlanRunStoppedFromItsKeyboard,
                         ::testing::Values(StopKeyCase{"Ctrl+C before the plan's first line came",
                                                       PlanMoment::BeforeItsFirstLine, typed::CtrlC, SIGINT},
                                           StopKeyCase{"the quit key before the plan's first line came",
                                                       PlanMoment::BeforeItsFirstLine, "\x1c", SIGQUIT},
                                           StopKeyCase{"Ctrl+C on the entry screen, the rest of the plan to come",
                                                       PlanMoment::HalfwayThroughThePlan, typed::CtrlC, SIGINT},
                                           StopKeyCase{"Ctrl+C while another run holds the image",
                                                       PlanMoment::WaitingForAnotherRun, typed::CtrlC, SIGINT},
                                           StopKeyCase{"the quit key while another run holds the image",
                                                       PlanMoment::WaitingForAnotherRun, "\x1c", SIGQUIT}));

// The same as a user types it at an interactive shell, which runs the
// pipeline as a job of its own (job control on), its plan from a first part
// that sleeps: Ctrl+C ends the pipeline at once, the run with it and no
// image written; Ctrl+Z stops nothing (it would stop the pipeline's other
// programs while this one waits for them), and the run goes on to its
// image once the plan comes.
struct PipelineKeyCase {
  const char* why;
  std::string_view key;
  ExitStatus shell;    // a shell whose job ends by SIGINT ends by it too
  const char* status;  // of the pipeline, as the shell says it after it, if it does
  bool imageWritten;
};

void PrintTo(const PipelineKeyCase& c, std::ostream* os) { *os << c.why; }

class PlanRunFromASleepingPipeline : public ::testing::TestWithParam<PipelineKeyCase> {};

TEST_P(PlanRunFromASleepingPipeline, TakesTheTerminalsKeysAsAnyProgramDoes) {
  const PipelineKeyCase& c = GetParam();
  TemporaryDirectory directory;
  const std::string plan = planText("pa0xxx", {"145.000", "145.600"});
  std::ofstream(directory.path() / "plan.txt") << plan;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {
      "-c", std::string("set -m; (sleep 2; cat plan.txt) | '") + KAVOLT_BINARY + "'; echo \"status $?\" >status.txt"};
  options.workingDirectory = directory.path();
  TerminalSession session(options);
  ASSERT_TRUE(session.waitForText(CallSignPrompt)) << session.dump();
  session.type(c.key);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, c.shell) << describe(*status);
  EXPECT_EQ(fileContents(directory.path() / "status.txt"), c.status);
  expectTerminalRestored(session);
  if (c.imageWritten) {
    EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedImage("PA0XXX", {{56, 132}})),
              "");
  } else {
    EXPECT_FALSE(fs::exists(directory.path() / "PA0XXX.BIN"));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, PlanRunFromASleepingPipeline,
                         ::testing::Values(PipelineKeyCase{"Ctrl+C", typed::CtrlC, killedBy(SIGINT), "", false},
                                           PipelineKeyCase{"Ctrl+Z", "\x1a", exitedWith(0), "status 0\n", true}));

}  // namespace
}  // namespace kavolt::testing
