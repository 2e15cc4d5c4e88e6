// SPDX-License-Identifier: GPL-3.0-or-later
// --make: a plan file, a CHIRP list or an image made into its image file in
// one step, by the plan run itself, with the closing report a run from a
// plan file ends with; and the same image as the pipeline `--plan | kavolt`.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

struct MakeCase {
  const char* input;  // a fixture of tests/csv, or "plan.txt", the typical plan
  std::vector<std::string> options;
  const char* why;
};

class Make : public ::testing::Test {
 protected:
  void put(const std::string& input) {
    if (input == "plan.txt")
      std::ofstream(directory.path() / input, std::ios::binary) << planText("pa0xxx", {"145.000", "145.600", "145.5x"});
    else fs::copy_file(fs::path(CSV_FIXTURES) / input, directory.path() / input);
  }
  TemporaryDirectory directory;
};

// What the pipeline writes and says, in a directory of its own: the
// import's warnings from the first program, the closing report from the
// second.
CommandRun pipeline(const fs::path& from, const std::string& input, const std::vector<std::string>& options,
                    const fs::path& directory) {
  fs::copy_file(from / input, directory / input);
  std::string arguments;
  for (const std::string& option : options) arguments += " '" + option + "'";
  const std::string first = input == "plan.txt" ? "cat plan.txt" : "\"$KAVOLT\" --plan " + input + arguments;
  return runShell(first + " | \"$KAVOLT\" >/dev/null", directory);
}

TEST_F(Make, WritesThePipelinesImageAndSaysWhatItSays) {
  const MakeCase cases[] = {
      {"chirp_export.csv", {"--call", "PA0XXX"}, "CHIRP's export: its losses, the empty channels, the file"},
      {"far_usable.csv", {"--call", "pa0xxx", "--pack"}, "a list packed"},
      {"given_twice.csv", {"--call", "PA0XXX", "--skip-unusable"}, "a list whose unusable rows are skipped"},
      {"plan.txt", {}, "a plan file, with an entry that is no plain number"},
  };
  for (const MakeCase& c : cases) {
    SCOPED_TRACE(c.why);
    TemporaryDirectory piped;
    put(c.input);
    const CommandRun expected = pipeline(directory.path(), c.input, c.options, piped.path());
    ASSERT_EQ(expected.status, exitedWith(0)) << expected.errors;

    std::vector<std::string> arguments{"--make", c.input};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun made = runKavolt(arguments, directory.path());
    EXPECT_EQ(made.status, exitedWith(0)) << made.errors;
    EXPECT_EQ(made.out, "") << "no screen is drawn, no plan printed";
    EXPECT_EQ(
        imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), fileContents(piped.path() / "PA0XXX.BIN")), "");
    // The same lines; a plan file's (and the second program's) notes are
    // about the input here, which the pipeline's second program cannot name.
    std::string said = made.errors;
    const std::string named = std::string("kavolt: ") + c.input + ": ";
    for (std::size_t at = 0; (at = said.find(named + "plan line ", at)) != std::string::npos;)
      said.erase(at + 8, named.size() - 8);
    for (std::size_t at = 0; (at = said.find(named + "warning: channels ", at)) != std::string::npos;)
      said.erase(at + 8, named.size() - 8);
    EXPECT_EQ(said, expected.errors);
    EXPECT_EQ(made.errors.substr(made.errors.rfind("kavolt: ")).rfind("kavolt: wrote PA0XXX.BIN: checksum ", 0), 0u)
        << "the file written, last: " << made.errors;
    fs::remove(directory.path() / c.input);
    fs::remove(directory.path() / "PA0XXX.BIN");
  }
}

TEST_F(Make, AnImageIsWrittenAgainUnderTheCallSignGiven) {
  put("plan.txt");
  ASSERT_EQ(runKavolt({"--make", "plan.txt"}, directory.path()).status, exitedWith(0));
  ASSERT_EQ(runKavolt({"--hex", "PA0XXX.BIN"}, directory.path(), {"", directory.path() / "image.hex"}).status,
            exitedWith(0));
  const CommandRun made = runKavolt({"--make", "image.hex", "--call", "pa0yyy"}, directory.path());
  EXPECT_EQ(made.status, exitedWith(0)) << made.errors;
  std::string expected = fileContents(directory.path() / "PA0XXX.BIN");
  expected.replace(4089, 6, "PA0YYY");
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0YYY.BIN"), expected), "");
}

// In a terminal, where the pipeline's second program clears the screen over
// the import's warnings, --make draws no screen: the terminal gets the very
// lines a pipe gets and nothing else, and they stay in view.
TEST_F(Make, OnATerminalItDrawsNothingAndItsLinesStayInView) {
  put("chirp_export.csv");
  const std::vector<std::string> arguments{"--make", "chirp_export.csv", "--call", "PA0XXX"};
  const CommandRun piped = runKavolt(arguments, directory.path());
  ASSERT_EQ(piped.status, exitedWith(0)) << piped.errors;
  fs::remove(directory.path() / "PA0XXX.BIN");

  SessionOptions options;
  options.arguments = arguments;
  options.workingDirectory = directory.path();
  TerminalSession session(options);
  ASSERT_EQ(session.waitForExit(), exitedWith(0)) << session.dump();
  std::string lines;  // as the terminal's line discipline passes them on
  for (const char c : piped.errors) lines += c == '\n' ? "\r\n" : std::string(1, c);
  EXPECT_EQ(session.output(), lines) << "no escape sequence, no screen: only the notes";
  EXPECT_FALSE(session.onAlternateScreen());
  EXPECT_EQ(session.rowText(1).rfind("kavolt: chirp_export.csv:2: warning: channel 1 (location 1)", 0), 0u)
      << session.dump();
  EXPECT_NE(session.dump().find("kavolt: wrote PA0XXX.BIN: checksum "), std::string::npos) << session.dump();
  EXPECT_TRUE(fs::exists(directory.path() / "PA0XXX.BIN"));
}

// What stops --make before it writes, or while it writes, and what it says.
TEST_F(Make, RefusesWhatMakesNoImageAndWritesNone) {
  std::ofstream(directory.path() / "barred.txt", std::ios::binary) << planText("n0call", {"145.000"});
  std::ofstream(directory.path() / "fault.txt", std::ios::binary) << planText("pa0xxx", {"145,000"});
  std::ofstream(directory.path() / "overflow.txt", std::ios::binary) << planText("pa0xxx", {"1E400"});
  put("plan.txt");
  put("dual_band.csv");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* errors;  // the start of standard error
    const char* why;
  } const cases[] = {
      {{"--make", "dual_band.csv"},
       2,
       "kavolt: dual_band.csv: a CSV file holds no call sign; give one with --call",
       "a list needs a call sign"},
      {{"--make", "dual_band.csv", "--call", "PA0XXX"},
       1,
       "kavolt: dual_band.csv:3: the frequency 430.050000 MHz is not a channel",
       "a list with unusable rows"},
      {{"--make", "plan.txt", "--call", "PA0YYY"},
       2,
       "kavolt: plan.txt: --call would change nothing in a plan file",
       "a plan file holds its own call sign"},
      {{"--make", "fault.txt"},
       1,
       "kavolt: fault.txt: plan line 5: \"145,000\" holds a comma",
       "a plan that stops at its fault"},
      {{"--make", "overflow.txt"}, 1, "kavolt: Overflow in module ", "a plan whose run ends with a report"},
      {{"--make", "barred.txt"},
       3,
       "kavolt: barred.txt: the plan's call sign is the barred one, for which no image is made",
       "the barred call sign"},
      {{"--make", "missing.csv", "--call", "PA0XXX"}, 1, "kavolt: missing.csv: ", "no such file"},
      {{"--csv", "plan.txt", "--pack"},
       2,
       "kavolt: --pack does not go with --csv",
       "--pack makes no CSV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(c.status)) << run.errors;
    EXPECT_EQ(run.errors.rfind(c.errors, 0), 0u) << run.errors;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(directory.path() / "PA0XXX.BIN"));
    EXPECT_FALSE(fs::exists(directory.path() / "N0CALL.BIN"));
  }
}

// The file system fills up under the write, for real (a file-size limit):
// the run's report, no closing report, and failure.
TEST_F(Make, AWriteThatFailsEndsWithItsReport) {
  put("chirp_export.csv");
  const CommandRun run =
      runShell("prlimit --fsize=2048 \"$KAVOLT\" --make chirp_export.csv --call PA0XXX", directory.path());
  EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
  EXPECT_NE(run.errors.find("\nkavolt: Disk full in module "), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("kavolt: wrote "), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace kavolt::testing
