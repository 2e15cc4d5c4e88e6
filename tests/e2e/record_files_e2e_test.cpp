// SPDX-License-Identifier: GPL-3.0-or-later
// Intel HEX and S-record files given to the built program: what a file of
// the largest size costs, and a file larger than that, refused from its size.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/command_run.hpp"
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
  TemporaryDirectory directory;
};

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
      {"lines of a colon alone", [] {
         std::string text;
         while (text.size() + 2 <= LargestInput) text += ":\n";
         return text;
       }(),
       "kavolt: BIG:1: the record is cut short: 0 bytes where its count asks for 5\n"},
      {"S-records cut short, then lines of a type digit alone", [] {
         std::string text = "S1130000FF\n";
         while (text.size() + 3 <= LargestInput) text += "S1\n";
         return text;
       }(),
       "kavolt: BIG:1: the record is cut short: 4 bytes where its count asks for 20\n"},
      {"one line of hex digits", ":" + std::string(LargestInput - 2, '0') + "\n",
       "kavolt: BIG:1: the record is longer than its count of 0 data bytes says\n"},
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
  const CommandRun compared = measured("--compare SMALL", "BIG", big);
  EXPECT_EQ(compared.status, exitedWith(2));
  EXPECT_EQ(compared.errors, "kavolt: BIG: larger than 16777216 bytes\n");
  EXPECT_LT(big - small, 1024) << "--compare: " << big << " KiB against " << small << " KiB";
}

}  // namespace
}  // namespace kavolt::testing
