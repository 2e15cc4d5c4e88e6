// SPDX-License-Identifier: GPL-3.0-or-later
// Intel HEX and S-record files given to the built program: files that leave
// out the runs of 255, as programmers write them; broken ones, refused;
// what a file of the largest size costs, and a file larger than that,
// refused from its size.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t LargestInput = 16u * 1024 * 1024;

class RecordFilesE2e : public ::testing::Test {
 protected:
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(directory.path() / name, std::ios::binary) << bytes;
  }
  // `option file`, its peak memory in KiB into `peakKiB`.
  CommandRun measured(const std::string& option, const std::string& file, long& peakKiB) {
    const CommandRun run = runShell(
        std::string("'") + PEAK_MEMORY_BINARY + "' peak.txt \"$KAVOLT\" " + option + " " + file, directory.path());
    peakKiB = 0;
    std::ifstream(directory.path() / "peak.txt") >> peakKiB;
    return run;
  }
  // PA0XXX.BIN, the typical run's image, and FILE made from it by `script`.
  void makeFromImage(const std::string& script) {
    put("PA0XXX.BIN", expectedImage("PA0XXX", {{56, 132}}));
    const CommandRun made = runShell(script, directory.path());
    ASSERT_EQ(made.status, exitedWith(0)) << script << ": " << made.out << made.errors;
  }
  TemporaryDirectory directory;
};

// Files that give some offsets in no record, as srec_cat -unfill writes
// them (it leaves out every run of 16 or more 255s): the offsets read as
// 255, as in a blank 2732, with one warning that counts them; every option
// gives what it gives for the image itself, and --compare finds the two
// the same.
TEST_F(RecordFilesE2e, FilesThatLeaveOutRunsOf255AreReadAsABlankChipIsFilled) {
  const std::string unfilled =
      "3848 bytes in 20 ranges are in no record, at 0x021 to 0x03F, 0x041 to 0x07F, 0x081 to 0x0FE and 17 more; "
      "read as 255, as a blank 2732 reads\n";
  const struct {
    const char* why;
    const char* script;
    std::string warning;  // after "kavolt: FILE: warning: "
  } cases[] = {
      {"Intel HEX without the runs of 255", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o FILE -intel", unfilled},
      {"S-records without them", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o FILE -motorola", unfilled},
      {"S2 records ending on S8",
       "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o FILE -motorola -address-length=3 "
       "-execution-start-address=0",
       unfilled},
      {"one offset left out is named as one", "srec_cat PA0XXX.BIN -binary -exclude 0x400 0x401 -o FILE -intel",
       "1 byte is in no record, at 0x400; read as 255, as a blank 2732 reads\n"},
      {"one range", "srec_cat PA0XXX.BIN -binary -exclude 0xB00 0xC00 -o FILE -motorola",
       "256 bytes are in no record, at 0xB00 to 0xBFF; read as 255, as a blank 2732 reads\n"},
      {"exactly as many ranges as are named: all of them, and no count of more",
       "srec_cat PA0XXX.BIN -binary -exclude 0xE10 0xE12 0xE20 0xE21 0xE30 0xE34 -o FILE -intel",
       "7 bytes in 3 ranges are in no record, at 0xE10 to 0xE11, 0xE20, 0xE30 to 0xE33; read as 255, as a blank "
       "2732 reads\n"},
      {"one range more than are named",
       "srec_cat PA0XXX.BIN -binary -exclude 0xE10 0xE12 0xE20 0xE21 0xE30 0xE34 0xE40 0xE41 -o FILE -motorola",
       "8 bytes in 4 ranges are in no record, at 0xE10 to 0xE11, 0xE20, 0xE30 to 0xE33 and 1 more; read as 255, as "
       "a blank 2732 reads\n"},
      {"every 255 left out", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 1 -o FILE -intel",
       "4050 bytes in 38 ranges are in no record, at 0x000, 0x003, 0x005 to 0x007 and 35 more; "
       "read as 255, as a blank 2732 reads\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    makeFromImage(c.script);
    const std::string warning = "kavolt: FILE: warning: " + c.warning;
    for (const char* option : {"--read", "--plan", "--csv", "--hex", "--srec"}) {
      const CommandRun image = runKavolt({option, "PA0XXX.BIN"}, directory.path());
      const CommandRun run = runKavolt({option, "FILE"}, directory.path());
      EXPECT_EQ(run.status, exitedWith(0)) << option << ": " << run.errors;
      EXPECT_EQ(run.errors, warning) << option;
      EXPECT_EQ(run.out, image.out) << option;
    }
    const CommandRun same = runKavolt({"--compare", "PA0XXX.BIN", "FILE"}, directory.path());
    EXPECT_EQ(same.status, exitedWith(0)) << "the same bytes: " << same.errors;
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.errors, warning);
  }
  // A byte that differs where a record gives it is a difference all the same.
  makeFromImage("srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o FILE -intel");
  put("OTHER.BIN", expectedImage("PA0XXX", {{57, 132}}));
  const CommandRun other = runKavolt({"--compare", "FILE", "OTHER.BIN"}, directory.path());
  EXPECT_EQ(other.status, exitedWith(1)) << other.errors;
  EXPECT_NE(other.out.find("channel 1 transmit"), std::string::npos) << other.out;
}

// What is really broken gives no image, sparse or not: the fault with its
// line, then a line that says the file is refused; no output, exit 1, and
// --compare ends with 2, trouble.
TEST_F(RecordFilesE2e, BrokenRecordFilesAreRefused) {
  const struct {
    const char* why;
    const char* script;  // makes FILE from PA0XXX.BIN
    const char* fault;
  } cases[] = {
      {"a damaged checksum", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o - -intel | sed '3s/..$/00/' > FILE",
       "kavolt: FILE:3: bad checksum: the record says 00, its bytes give D6\n"},
      {"a record past offset 4095", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -offset 0x10 -o FILE -motorola",
       "kavolt: FILE:26: a record for 0x1000 to 0x100F lies outside the 2732's 0x000 to 0xFFF (0 to 4095)\n"},
      {"a record cut short", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o - -intel | sed '5s/..$//' > FILE",
       "kavolt: FILE:5: the record is cut short: 5 bytes where its count asks for 6\n"},
      {"no end record", "srec_cat PA0XXX.BIN -binary -unfill 0xFF 16 -o - -intel | head -n 10 > FILE",
       "kavolt: FILE:10: the file ends without its end-of-file record (:00000001FF): it is cut short\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    makeFromImage(c.script);
    const std::string errors = std::string(c.fault) + "kavolt: FILE: refused: the record file gives no image\n";
    for (const char* option : {"--read", "--plan", "--csv", "--hex", "--srec"}) {
      const CommandRun run = runKavolt({option, "FILE"}, directory.path());
      EXPECT_EQ(run.status, exitedWith(1)) << option;
      EXPECT_EQ(run.errors, errors) << option;
      EXPECT_EQ(run.out, "") << option;
    }
    const CommandRun compared = runKavolt({"--compare", "PA0XXX.BIN", "FILE"}, directory.path());
    EXPECT_EQ(compared.status, exitedWith(2));
    EXPECT_EQ(compared.errors, errors);
  }
}

// A file of the largest size taken is read once; three times its size is
// room for that and for its check, line by line.
constexpr long FileOf16MiBLimitKiB = 3 * 16 * 1024;

// Records refused on their first line, in files of the largest size: the
// rest is never looked at, and no line costs more than itself.
TEST_F(RecordFilesE2e, AFileOfTheLargestSizeIsRefusedAtItsFirstBadLineWithinTheFilesMemory) {
  const struct {
    const char* why;
    std::string contents;
    const char* error;
  } cases[] = {
      {"lines of a colon alone",
       [] {
         std::string text;
         while (text.size() + 2 <= LargestInput) text += ":\n";
         return text;
       }(),
       "kavolt: BIG:1: the record is cut short: 0 bytes where its count asks for 5\n"
       "kavolt: BIG: refused: the record file gives no image\n"},
      {"S-records cut short, then lines of a type digit alone",
       [] {
         std::string text = "S1130000FF\n";
         while (text.size() + 3 <= LargestInput) text += "S1\n";
         return text;
       }(),
       "kavolt: BIG:1: the record is cut short: 4 bytes where its count asks for 20\n"
       "kavolt: BIG: refused: the record file gives no image\n"},
      {"one line of hex digits", ":" + std::string(LargestInput - 2, '0') + "\n",
       "kavolt: BIG:1: the record is longer than its count of 0 data bytes says\n"
       "kavolt: BIG: refused: the record file gives no image\n"},
  };
  put("SMALL", ":\n");
  long small = 0;
  measured("--read", "SMALL", small);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    put("BIG", c.contents);
    for (const char* option : {"--read", "--hex"}) {
      long big = 0;
      const CommandRun run = measured(option, "BIG", big);
      EXPECT_EQ(run.status, exitedWith(1)) << option;
      EXPECT_EQ(run.errors, c.error) << option;
      EXPECT_LT(big - small, FileOf16MiBLimitKiB) << option << ": " << big << " KiB against " << small << " KiB";
    }
  }
}

// A file one byte over the limit is refused from its size, before a byte of
// it is read: the run's memory is that of a small file's.
TEST_F(RecordFilesE2e, AFileOverTheLimitIsRefusedUnread) {
  put("SMALL", ":\n");
  long small = 0;
  measured("--read", "SMALL", small);
  {
    std::ofstream big(directory.path() / "BIG", std::ios::binary);
    const std::string line = ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n";
    for (std::size_t size = 0; size <= LargestInput; size += line.size()) big << line;
  }
  ASSERT_GT(fs::file_size(directory.path() / "BIG"), LargestInput);
  for (const char* option : {"--read", "--plan", "--csv", "--hex", "--srec"}) {
    long big = 0;
    const CommandRun run = measured(option, "BIG", big);
    EXPECT_EQ(run.status, exitedWith(1)) << option;
    EXPECT_EQ(run.errors, "kavolt: BIG: larger than 16777216 bytes\n") << option;
    EXPECT_LT(big - small, 1024) << option << ": " << big << " KiB against " << small << " KiB";
  }
  long big = 0;
  const CommandRun piped = measured("--read", "- < BIG", big);
  EXPECT_EQ(piped.status, exitedWith(1));
  EXPECT_EQ(piped.errors, "kavolt: -: larger than 16777216 bytes\n") << "the file as standard input";
  EXPECT_LT(big - small, 1024) << "standard input: " << big << " KiB against " << small << " KiB";
  // Standard input handed on at an offset: what is left of it counts, and
  // is read (its first line cut by the offset, it is taken for a plan file
  // and refused as one).
  const CommandRun rest =
      runShell("(dd of=/dev/null bs=1048576 count=1 2>/dev/null; \"$KAVOLT\" --read -) < BIG", directory.path());
  EXPECT_EQ(rest.status, exitedWith(1));
  EXPECT_EQ(rest.errors.find("larger than"), std::string::npos) << rest.errors;
  EXPECT_NE(rest.errors.find("plan line 2"), std::string::npos) << rest.errors;
  const CommandRun compared = measured("--compare SMALL", "BIG", big);
  EXPECT_EQ(compared.status, exitedWith(2));
  EXPECT_EQ(compared.errors, "kavolt: BIG: larger than 16777216 bytes\n");
  EXPECT_LT(big - small, 1024) << "--compare: " << big << " KiB against " << small << " KiB";
}

}  // namespace
}  // namespace kavolt::testing
