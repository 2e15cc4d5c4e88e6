// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs with a plan file as standard input and the transcript on
// standard output, as a club converting a batch of radios runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/screen_landmarks.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/unwritable_call_signs.hpp"
#include "textnum/text.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> binFiles(const fs::path& directory) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().extension() == ".BIN") found.push_back(entry.path());
  return found;
}

// The typical run: channel 1 on 145.000 / 145.600, the other 38 entries empty.

class PlainMode : public ::testing::Test {
 protected:
  TemporaryDirectory directory;
};

TEST_F(PlainMode, TypicalPlanFileMakesTheImage) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.transcript << run.errors;
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), typicalImage()), "");
  EXPECT_EQ(run.transcript.find('\x1b'), std::string::npos);  // no escape sequence anywhere
}

TEST_F(PlainMode, TranscriptHoldsEveryScreen) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600", "145.0125"}), directory.path());
  const auto screens = transcriptScreens(run.transcript);
  ASSERT_EQ(screens.size(), 5u) << run.transcript;  // introduction, three pages, entry screen
  const auto& introduction = screens[0];
  EXPECT_EQ(introduction[0], IntroductionLines[0]);
  EXPECT_EQ(introduction[4], callSignRowWith("pa0xxx"));
  EXPECT_EQ(screens[1][0], WiringFirstLine);
  EXPECT_EQ(screens[1][23], WiringLastLine);
  EXPECT_EQ(screens[2][0], RegulatorFirstLine);
  EXPECT_EQ(screens[3][10], ContactsTitle);
  const auto& entry = screens[4];
  EXPECT_EQ(entry[1], SimplexNote);
  // Receive prompts stand in column 35 whatever the transmit entry was.
  auto channelRow = [](int k, const std::string& tx, const std::string& rx) {
    std::string row = "    kanaal  " + std::to_string(k) + " Zenden " + tx;
    row.resize(34, ' ');
    row += "Ontvangen  " + rx;
    return withoutTrailingBlanks(row);
  };
  EXPECT_EQ(entry[2], channelRow(1, "145.000", "145.600"));
  EXPECT_EQ(entry[3], channelRow(2, "145.0125", ""));
  EXPECT_EQ(entry[11], channelRow(10, "", ""));
  EXPECT_EQ(entry[21], channelRow(20, "", ""));
  for (const auto& screen : screens) ASSERT_EQ(screen.size(), 25u);
}

TEST_F(PlainMode, CrLfLineEndsGiveTheSameImage) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}, "\r\n"), directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.transcript;
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), typicalImage()), "");
}

TEST_F(PlainMode, InputFromAPipeWorksAlike) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path(), InputKind::Pipe);
  EXPECT_EQ(run.status, exitedWith(0)) << run.transcript;
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), typicalImage()), "");
}

TEST_F(PlainMode, BarredCallSignIsRefusedAtOnce) {
  const PlainRun run = runPlain("n0call\n", directory.path());
  EXPECT_EQ(run.status, exitedWith(3));  // no image, so no success
  EXPECT_EQ(run.errors, "");  // and no fault of the plan: the lines after it are never read
  const auto screens = transcriptScreens(run.transcript);
  ASSERT_EQ(screens.size(), 2u) << run.transcript;
  EXPECT_EQ(screens[1][9], RefusalRows[0]);
  EXPECT_EQ(screens[1][13], RefusalSignature);
  EXPECT_TRUE(binFiles(directory.path()).empty());
}

TEST_F(PlainMode, ConversionFailureEndsWithTheReportAndNoFile) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "1E36"}), directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  const auto screens = transcriptScreens(run.transcript);
  ASSERT_FALSE(screens.empty());
  const auto& last = screens.back();
  const auto report = std::find_if(last.begin(), last.end(), [](const std::string& row) {
    return row.rfind("Overflow in module KAVOLT   at address ", 0) == 0;
  });
  ASSERT_NE(report, last.end()) << run.transcript;
  EXPECT_EQ(*(report + 1), "");
  EXPECT_EQ(*(report + 2), ReportLastLine);
  EXPECT_TRUE(binFiles(directory.path()).empty());
}

TEST_F(PlainMode, PlanCutShortIsNamedOnStandardError) {
  std::string plan = planText("pa0xxx", {"145.000", "145.600"});
  plan.resize(plan.size() - 10);  // the last ten entries are missing
  const PlainRun run = runPlain(plan, directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 35: missing: the plan ends after line 34, but a plan has 44 lines", 0),
            0u)
      << run.errors;
  EXPECT_EQ(run.transcript.find(ReportLastLine), std::string::npos) << run.transcript;
  EXPECT_TRUE(binFiles(directory.path()).empty());
}

// A call sign whose file can never be written ends the run right after the
// prompt: no page is shown, no entry is read, nothing is created.
TEST_F(PlainMode, CallSignWhoseFileCannotBeWrittenEndsTheRunAtOnce) {
  for (const UnwritableCallSign& c : UnwritableCallSigns) {
    SCOPED_TRACE(c.why);
    TemporaryDirectory here;
    const PlainRun run = runPlain(planText(c.callSign, {"145.000", "145.600"}), here.path());
    EXPECT_EQ(run.status, exitedWith(1));
    const auto screens = transcriptScreens(run.transcript);
    ASSERT_EQ(screens.size(), 1u) << run.transcript;  // the prompt's screen and its report
    std::string promptRow = "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN " + std::string(c.callSign);
    promptRow.erase(promptRow.find_last_not_of(' ') + 1);  // as the transcript's rows end
    EXPECT_EQ(screens[0][4], promptRow);
    const std::string report = std::string(c.message) + " in module KAVOLT   at address ";
    EXPECT_EQ(screens[0][6].substr(0, report.size()), report) << run.transcript;
    EXPECT_EQ(screens[0][8], "Hit any key to return to system");
    // The plan itself is sound: the report, for a log that keeps no
    // transcript, after what its old words do not tell.
    std::string before;
    if (c.cut) before += "kavolt: plan line 1: warning: " + std::string(c.cut) + "\n";
    if (c.told) before += "kavolt: plan line 1: " + std::string(c.told) + "\n";
    EXPECT_EQ(run.errors, before + "kavolt: " + screens[0][6] + "\n");
    // Nothing but the plan: no image, no directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(here.path()), fs::directory_iterator()), 1);
  }
}

// A call sign longer than its six characters is cut without a word on the
// screen, as the field keeps it: standard error says so, on the plan's line.
TEST_F(PlainMode, ACutCallSignIsWarned) {
  const PlainRun run = runPlain(planText("pa3new/p", {"145.000", "145.600"}), directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
  EXPECT_EQ(fileContents(directory.path() / "PA3NEW.BIN").size(), 4096u);
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 1: warning: the call sign \"pa3new/p\" is cut to its first 6 "
                             "characters, \"PA3NEW\"\n",
                             0),
            0u)
      << run.errors;
}

// The blanks that fill out a short call sign are no part of the file name,
// as in a FAT directory; the stamp keeps them.
TEST_F(PlainMode, ShortCallSignGivesANameWithoutBlanks) {
  const PlainRun run = runPlain(planText("pa0xx", {"145.000", "145.600"}), directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
  const std::string image = fileContents(directory.path() / "PA0XX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(image.substr(4089, 6), "PA0XX ");
  EXPECT_EQ(image[4094], ' ');
  EXPECT_EQ(binFiles(directory.path()), std::vector<fs::path>{directory.path() / "PA0XX.BIN"});
}

// Input is read only as far as the dialogue goes, through a buffer of a few
// kilobytes: 50 MB in one line, or after a whole plan, leave the program's
// memory as small as a plan does. The peak is the one wait4 gives for the
// program.
TEST_F(PlainMode, FiftyMegabytesThroughAPipeStayInABoundedBuffer) {
  constexpr long LimitKiB = 8 * 1024;
  const std::string fifty(50u * 1000 * 1000, 'a');
  const struct {
    std::string input;
    std::string message;
    const char* why;
  } cases[] = {
      {fifty, "kavolt: plan line 1: more than 255 characters", "one line, cut once it is too long"},
      {planText("pa0xxx", {"145.000"}) + fifty, "kavolt: plan line 45: \"aaaa", "a whole plan, then a line too many"},
  };
  const PlainRun small = runPlain(std::string(300, 'a'), directory.path(), InputKind::Pipe, Measure::PeakMemory);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const PlainRun run = runPlain(c.input, directory.path(), InputKind::Pipe, Measure::PeakMemory);
    EXPECT_EQ(run.status, exitedWith(1));
    EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << run.errors;
    EXPECT_TRUE(binFiles(directory.path()).empty());
#ifdef KAVOLT_SANITIZED
    // The sanitizers' own memory is far larger than the program's: here the
    // bound is on what the input adds to a run with a short plan.
    EXPECT_LT(run.peakKiB - small.peakKiB, LimitKiB) << run.peakKiB << " KiB against " << small.peakKiB;
#else
    EXPECT_LT(run.peakKiB, LimitKiB) << "a run with a short plan: " << small.peakKiB << " KiB";
#endif
  }
}

// Input that never ends (/dev/zero read as a plan) ends the run at its first
// line, by the byte it holds, instead of being read for ever.
TEST_F(PlainMode, EndlessInputEndsTheRunAtItsFirstLine) {
  const PlainRun run = runPlain("", directory.path(), InputKind::Zeros);
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 1: a NUL (byte 0x00) in column 1", 0), 0u) << run.errors;
  EXPECT_TRUE(binFiles(directory.path()).empty());
}

// An input that cannot be read is no empty plan: the system's error says why.
TEST_F(PlainMode, UnreadableInputIsNamedWithItsError) {
  const CommandRun run = runShell("\"$KAVOLT\" < . > /dev/null", directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors, "kavolt: plan line 1: the plan cannot be read: Is a directory\n");
}

TEST_F(PlainMode, EmptyInputEndsAtTheCallSignPrompt) {
  const PlainRun run = runPlain("", directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 1: missing: the plan is empty", 0), 0u) << run.errors;
}

// A transcript that cannot be written must not cost the image: the run goes
// on, says so once on standard error, before its closing report, and ends
// with status 1.
struct LostTranscriptCase {
  const char* why;
  OutputKind output;
  const char* error;  // the one line on standard error
};

void PrintTo(const LostTranscriptCase& c, std::ostream* os) { *os << c.why; }

class LostTranscript : public PlainMode, public ::testing::WithParamInterface<LostTranscriptCase> {};

TEST_P(LostTranscript, StillWritesTheImageAndEndsWithStatus1) {
  const LostTranscriptCase& c = GetParam();
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path(), InputKind::File,
                                Measure::Nothing, c.output);
  EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
  EXPECT_EQ(run.errors, std::string("kavolt: cannot write the transcript: ") + c.error +
                            "\nkavolt: warning: channels 2 to 20 are empty: the radio tunes 144.4125 MHz there\n"
                            "kavolt: wrote PA0XXX.BIN: checksum C609, CRC-32 2FA897F1\n");
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), typicalImage()), "");
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostTranscript,
                         ::testing::Values(
                             // SIGPIPE would end the run at the first screen, before the image.
                             LostTranscriptCase{"`| head -1` has gone away", OutputKind::ReaderGone, "Broken pipe"},
                             // Every write fails; without a word the run used to end with 0.
                             LostTranscriptCase{"`> /dev/full`", OutputKind::FullDevice, "No space left on device"}));

// A run whose transcript nobody keeps (`> /dev/null`) and whose image cannot
// be written still says why on standard error, as the report's first line:
// a script's log must not show a bare exit status 1.
struct UnreportedFailureCase {
  const char* why;
  const char* command;  // run by the shell in the test's directory, the plan as input
  const char* callSign;
  const char* message;  // the report's first words
};

void PrintTo(const UnreportedFailureCase& c, std::ostream* os) { *os << c.why; }

class FailureWithoutTranscript : public PlainMode, public ::testing::WithParamInterface<UnreportedFailureCase> {};

TEST_P(FailureWithoutTranscript, IsReportedOnStandardError) {
  const UnreportedFailureCase& c = GetParam();
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText(c.callSign, {"145.000", "145.600"});
  const CommandRun run = runShell(std::string(c.command) + " <plan.txt >/dev/null", directory.path());
  EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
  const std::string expected = std::string("kavolt: ") + c.message + " in module KAVOLT   at address ";
  EXPECT_EQ(run.errors.substr(0, expected.size()), expected) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureWithoutTranscript,
    ::testing::Values(UnreportedFailureCase{"a file-size limit half way through the image",
                                            "prlimit --fsize=2048 \"$KAVOLT\"", "pa0xxx", "Disk full"},
                      UnreportedFailureCase{"a directory that does not exist", "\"$KAVOLT\"", "pa/0xx",
                                            "Path not found"},
                      UnreportedFailureCase{"an image name that is a directory", "mkdir PA0XXX.BIN && \"$KAVOLT\"",
                                            "pa0xxx", "Path/File access error"}));

// Standard streams that are closed or lose what is written to them, for
// real: the image stays right, and a message that never arrived is no
// success.
struct StandardStreamCase {
  const char* why;
  std::vector<std::string> entries;
  const char* redirections;  // of the run, whose exit status the shell prints
  const char* status;
};

void PrintTo(const StandardStreamCase& c, std::ostream* os) { *os << c.why; }

class StandardStreams : public PlainMode, public ::testing::WithParamInterface<StandardStreamCase> {};

TEST_P(StandardStreams, KeepTheImageAndTellALostMessage) {
  const StandardStreamCase& c = GetParam();
  std::ofstream(directory.path() / "plan.txt", std::ios::binary) << planText("pa0xxx", c.entries);
  const CommandRun run =
      runShell(std::string("\"$KAVOLT\" <plan.txt ") + c.redirections + "; echo $?", directory.path());
  EXPECT_EQ(run.out, std::string(c.status) + "\n") << run.errors;
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  EXPECT_EQ(image.size(), 4096u);
  EXPECT_EQ(image.find("Voer uw Call"), std::string::npos) << "a screen went into the image";
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StandardStreams,
    ::testing::Values(
        // The image would take descriptor 1, and the last screen would go into it.
        StandardStreamCase{"standard output closed", {"145.000", "145.600"}, ">&-", "0"},
        StandardStreamCase{"a warning lost on a full standard error", {"145.001"}, ">/dev/null 2>/dev/full", "1"},
        StandardStreamCase{"the closing report lost on a full standard error", {"145.000"}, ">/dev/null 2>/dev/full",
                           "1"},
        StandardStreamCase{"standard error closed: no report is asked for", {"145.000"}, ">/dev/null 2>&-", "0"}));

}  // namespace
}  // namespace kavolt::testing
