// Whole runs with a plan file as standard input and the transcript on
// standard output, as a club converting a batch of radios runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "e2e/plain_run.hpp"
#include "e2e/screen_landmarks.hpp"
#include "e2e/temporary_directory.hpp"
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
std::string expectedTypicalImage() {
  std::string image(4096, '\xFF');
  const int rx[20] = {128, 64, 32, 16, 8, 4, 2, 1, 256, 512, 2176, 2112, 2080, 2064, 2056, 2052, 2050, 2049, 2304, 2560};
  for (int address : rx) image[static_cast<std::size_t>(address)] = image[static_cast<std::size_t>(address + 1024)] = 9;
  image[1152] = 56;
  image[128] = static_cast<char>(132);
  image.replace(4089, 6, "PA0XXX");
  return image;
}

// "" when equal; otherwise the size and the first differing offsets, so a
// failure names bytes instead of printing two images.
std::string imageDifferences(const std::string& actual, const std::string& expected) {
  std::string report;
  if (actual.size() != expected.size())
    report += "size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size()) + "; ";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && shown < 8; ++i)
    if (actual[i] != expected[i]) {
      report += "offset " + std::to_string(i) + ": " + std::to_string(static_cast<unsigned char>(actual[i])) +
                " instead of " + std::to_string(static_cast<unsigned char>(expected[i])) + "; ";
      ++shown;
    }
  return report;
}

class PlainMode : public ::testing::Test {
 protected:
  TemporaryDirectory directory;
};

TEST_F(PlainMode, TypicalPlanFileMakesTheImage) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.transcript << run.errors;
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedTypicalImage()), "");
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
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedTypicalImage()), "");
}

TEST_F(PlainMode, InputFromAPipeWorksAlike) {
  const PlainRun run = runPlain(planText("pa0xxx", {"145.000", "145.600"}), directory.path(), InputKind::Pipe);
  EXPECT_EQ(run.status, exitedWith(0)) << run.transcript;
  EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedTypicalImage()), "");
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
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 35: missing: the plan ends after line 34, and a plan has 44 lines", 0),
            0u)
      << run.errors;
  EXPECT_EQ(run.transcript.find(ReportLastLine), std::string::npos) << run.transcript;
  EXPECT_TRUE(binFiles(directory.path()).empty());
}

TEST_F(PlainMode, EmptyInputEndsAtTheCallSignPrompt) {
  const PlainRun run = runPlain("", directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors.rfind("kavolt: plan line 1: missing: the plan is empty", 0), 0u) << run.errors;
}

}  // namespace
}  // namespace kavolt::testing
