// SPDX-License-Identifier: GPL-3.0-or-later
// Plan files as a club writes them, correct and slightly off, each run by
// the built program: a plan either makes exactly its image or stops the run
// before any image is written, naming the line, with an existing image of
// that name left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* EmptyFrom2 = "kavolt: warning: channels 2 to 20 are empty: the radio tunes 144.4125 MHz there";

// Channel 1 on 145.000 / 145.600, as in the README's example.
const std::vector<std::string> TypicalEntries = {"145.000", "145.600"};
std::string typicalPlan() { return planText("pa0xxx", TypicalEntries); }

// The typical plan with line `number` (1 to 44) replaced by `text`.
std::string withLine(int number, const std::string& text) {
  std::string plan = typicalPlan();
  std::size_t start = 0;
  for (int line = 1; line < number; ++line) start = plan.find('\n', start) + 1;
  return plan.replace(start, plan.find('\n', start) - start, text);
}

struct PlanCase {
  const char* name;
  std::string plan;
  // Either the image made, with what standard error says besides...
  std::optional<std::string> image;
  std::vector<std::string> warnings;
  // ... or the plan line that the one message on standard error names.
  int faultLine = 0;
  const char* why;
};

std::vector<PlanCase> planCases() {
  std::string withoutPageLines = typicalPlan();
  withoutPageLines.erase(7, 3);  // "pa0xxx\n" and the three empty lines after it
  // Its last line must hold something to be told from no line at all.
  std::vector<std::string> lastEntryGiven = TypicalEntries;
  lastEntryGiven.resize(40);
  lastEntryGiven[39] = "145.600";
  std::string withoutFinalLineEnd = planText("pa0xxx", lastEntryGiven);
  withoutFinalLineEnd.pop_back();
  std::vector<std::pair<int, int>> lastEntryBytes(20, {9, 9});
  lastEntryBytes[0] = {56, 132};
  lastEntryBytes[19] = {9, 132};
  std::string oneLineShort = typicalPlan();
  oneLineShort.pop_back();
  oneLineShort.erase(oneLineShort.rfind('\n') + 1);
  return {
      {"correct", typicalPlan(), typicalImage(), {EmptyFrom2}, 0, "the plan as the README shows it"},
      {"without_page_lines", withoutPageLines, std::nullopt, {}, 2,
       "the pages would eat 145.000's first characters: byte 9 for channel 1, exit 0"},
      {"entry_on_a_page_line", withLine(3, "145.000"), std::nullopt, {}, 3, "an entry where a page line belongs"},
      {"decimal_comma", withLine(5, "145,000"), std::nullopt, {}, 5,
       "\"Redo from start\" would take the next line as its answer and shift every later entry"},
      {"nul", withLine(6, "145\0.600"s), std::nullopt, {}, 6, "a plan is plain text"},
      {"tab", withLine(7, "\t145.000"), std::nullopt, {}, 7, "the line editor would widen a tab to blanks"},
      {"esc", withLine(8, "14\x1b" "5.000"), std::nullopt, {}, 8, "the line editor would erase the line"},
      {"byte_0x82", withLine(1, "pa0\x82xx"), std::nullopt, {}, 1,
       "a byte of 128 or more would become part of the call sign and the file name"},
      {"byte_order_mark", "\xEF\xBB\xBF" + typicalPlan(), typicalImage(), {EmptyFrom2}, 0,
       "a Windows editor's mark is no part of the call sign"},
      {"no_final_line_end", withoutFinalLineEnd, expectedImage("PA0XXX", lastEntryBytes),
       {"kavolt: warning: channels 2 to 19 and channel 20 transmit are empty: the radio tunes 144.4125 MHz there"}, 0,
       "a last line without its line end is a line (else \"Input past end\" for the whole run)"},
      {"one_line_short", oneLineShort, std::nullopt, {}, 44, "the receive frequency of channel 20 is missing"},
      {"one_empty_line_too_many", typicalPlan() + "\n", std::nullopt, {}, 45,
       "a plan with a line too many is a plan shifted by one"},
      {"crlf", planText("pa0xxx", TypicalEntries, "\r\n"), typicalImage(), {EmptyFrom2}, 0,
       "a DOS or Windows text file"},
      {"dos_end_of_file_mark", planText("pa0xxx", TypicalEntries, "\r\n") + "\x1A", typicalImage(), {EmptyFrom2}, 0,
       "DOS's copy /a ends the file with Ctrl+Z, no line of the plan"},
      {"end_of_file_mark_then_a_line", typicalPlan() + "\x1A\n145.000\n", std::nullopt, {}, 45,
       "a mark with a line after it ends no file: the plan goes on past its last line"},
      // 433.500 + 10.7 = 444.2 / 1.25 = 355.36, x 1000 = 355360: digits "36",
      // above the threshold 128 + 36 = 164, the byte of 145.5500 + 36 x 12.5 kHz.
      // 146.800: 157.5 / 1.25 = 126, 126000: "00" + 128, that of 145.5500.
      // 14.56: 25.26 / 1.25 = 20.208, 20208: "08", that of 144.3000 + 8 x 12.5 kHz.
      {"off_the_raster", planText("pa0xxx", {"433.500", "146.800", "14.56"}),
       expectedImage("PA0XXX", {{164, 128}, {8, 9}}),
       {"kavolt: plan line 5: warning: channel 1 transmit \"433.500\" is no channel of this radio (144.3000 to "
        "146.7875 MHz in steps of 12.5 kHz); its byte 164 stands for 146.0000 MHz",
        "kavolt: plan line 6: warning: channel 1 receive \"146.800\" is no channel of this radio (144.3000 to "
        "146.7875 MHz in steps of 12.5 kHz); its byte 128 stands for 145.5500 MHz",
        "kavolt: plan line 7: warning: channel 2 transmit \"14.56\" is no channel of this radio (144.3000 to "
        "146.7875 MHz in steps of 12.5 kHz); its byte 8 stands for 144.4000 MHz",
        "kavolt: warning: channels 3 to 20 and channel 2 receive are empty: the radio tunes 144.4125 MHz there"},
       0, "typing slips still give a byte: the image is as converted, the warnings say what it holds"},
      // The number rules take what they can: 145.5375x is cut to its first
      // eight characters, "145,5" is read up to its comma, +145.6 and
      // 1.456E2 are what they spell, 1 4 5.5 has its blanks skipped, 145%
      // is a type mark, abc nothing at all.
      {"no_plain_number", planText("pa0xxx", {"145.5375x", "\"145,5\"", "+145.6", "1.456E2", "1 4 5.5", "145%", "abc",
                                              "-5"}),
       expectedImage("PA0XXX", {{99, 56}, {132, 132}, {96, 56}, {9, 0}}),
       {"kavolt: plan line 5: warning: channel 1 transmit \"145.5375x\" is no plain number of MHz and is read as "
        "145.5375; its byte 99 stands for 145.5375 MHz",
        "kavolt: plan line 6: warning: channel 1 receive \"\"145,5\"\" is no plain number of MHz and is read as 145; "
        "its byte 56 stands for 145.0000 MHz",
        "kavolt: plan line 7: warning: channel 2 transmit \"+145.6\" is no plain number of MHz and is read as 145.6; "
        "its byte 132 stands for 145.6000 MHz",
        "kavolt: plan line 8: warning: channel 2 receive \"1.456E2\" is no plain number of MHz and is read as 145.6; "
        "its byte 132 stands for 145.6000 MHz",
        "kavolt: plan line 9: warning: channel 3 transmit \"1 4 5.5\" is no plain number of MHz and is read as "
        "145.5; its byte 96 stands for 145.5000 MHz",
        "kavolt: plan line 10: warning: channel 3 receive \"145%\" is no plain number of MHz and is read as 145; its "
        "byte 56 stands for 145.0000 MHz",
        "kavolt: plan line 11: warning: channel 4 transmit \"abc\" is no plain number of MHz and is read as 0, no "
        "channel of this radio (144.3000 to 146.7875 MHz in steps of 12.5 kHz); its byte 9 stands for 144.4125 MHz",
        "kavolt: plan line 12: warning: channel 4 receive \"-5\" is no plain number of MHz and is read as -5, no "
        "channel of this radio (144.3000 to 146.7875 MHz in steps of 12.5 kHz); its byte 0 stands for 144.3000 MHz",
        "kavolt: warning: channels 5 to 20 are empty: the radio tunes 144.4125 MHz there"},
       0, "entries that are no plain number are read by the number rules, and the warnings say how"},
      {"exponent_read_as", planText("pa0xxx", {"1E3", "1456e-1"}), expectedImage("PA0XXX", {{184, 132}}),
       {"kavolt: plan line 5: warning: channel 1 transmit \"1E3\" is no plain number of MHz and is read as 1000, no "
        "channel of this radio (144.3000 to 146.7875 MHz in steps of 12.5 kHz); its byte 184 stands for 146.2500 MHz",
        "kavolt: plan line 6: warning: channel 1 receive \"1456e-1\" is no plain number of MHz and is read as 145.6; "
        "its byte 132 stands for 145.6000 MHz",
        "kavolt: warning: channels 2 to 20 are empty: the radio tunes 144.4125 MHz there"},
       0, "a number in exponent form is told as the number it is, 1000, not as a C library writes it"},
  };
}

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class PlanFiles : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanFiles, MakeTheirImageOrStopBeforeWritingAny) {
  const PlanCase& c = GetParam();
  SCOPED_TRACE(c.why);
  // Once into an empty directory, once over an older image of that name.
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "over an older image" : "into an empty directory");
    TemporaryDirectory directory;
    const fs::path image = directory.path() / "PA0XXX.BIN";
    const std::string olderImage(5000, '\x5A');
    if (older) std::ofstream(image, std::ios::binary) << olderImage;

    const PlainRun run = runPlain(c.plan, directory.path());
    if (c.image) {
      EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
      // An older, longer file is written in place and cut to the image.
      EXPECT_EQ(imageDifferences(fileContents(image), *c.image), "");
      // The closing report: the warnings, then the file written, last.
      std::vector<std::string> lines = linesOf(run.errors);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back().rfind("kavolt: wrote PA0XXX.BIN: checksum ", 0), 0u) << lines.back();
      lines.pop_back();
      EXPECT_EQ(lines, c.warnings);
    } else {
      EXPECT_EQ(run.status, exitedWith(1));
      const std::vector<std::string> errors = linesOf(run.errors);
      ASSERT_EQ(errors.size(), 1u) << run.errors;
      EXPECT_EQ(errors[0].rfind("kavolt: plan line " + std::to_string(c.faultLine) + ": ", 0), 0u) << errors[0];
      if (older)
        EXPECT_EQ(fileContents(image), olderImage);
      else
        EXPECT_FALSE(fs::exists(image));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanFiles, ::testing::ValuesIn(planCases()),
                         [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

// A plan saved with a byte-order mark, as Windows editors save UTF-8, with
// either line end: --read and --make take it as they take the same plan
// without the mark (the same table, the same image and messages), and
// --compare finds the two plans the same.
TEST(PlanFileWithAByteOrderMark, IsTakenByTheOptionsAsWithout) {
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
    TemporaryDirectory directory;
    const std::string plan = planText("pa0xxx", {"145.000", "145.600", "145.0125"}, lineEnd);
    fs::create_directory(directory.path() / "marked");
    fs::create_directory(directory.path() / "plain");
    std::ofstream(directory.path() / "marked" / "plan.txt", std::ios::binary) << "\xEF\xBB\xBF" + plan;
    std::ofstream(directory.path() / "plain" / "plan.txt", std::ios::binary) << plan;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--read", "plan.txt"}, std::vector<std::string>{"--make", "plan.txt"}}) {
      SCOPED_TRACE(arguments.front());
      const CommandRun marked = runKavolt(arguments, directory.path() / "marked");
      const CommandRun plain = runKavolt(arguments, directory.path() / "plain");
      EXPECT_EQ(marked.status, exitedWith(0)) << marked.errors;
      EXPECT_EQ(marked.out, plain.out);
      EXPECT_EQ(marked.errors, plain.errors);
    }
    EXPECT_EQ(imageDifferences(fileContents(directory.path() / "marked" / "PA0XXX.BIN"),
                               fileContents(directory.path() / "plain" / "PA0XXX.BIN")),
              "");
    EXPECT_EQ(fileContents(directory.path() / "marked" / "PA0XXX.BIN").size(), 4096u);
    const CommandRun compared = runKavolt({"--compare", "marked/plan.txt", "plain/plan.txt"}, directory.path());
    EXPECT_EQ(compared.status, exitedWith(0)) << compared.out << compared.errors;
  }
}

}  // namespace
}  // namespace kavolt::testing
