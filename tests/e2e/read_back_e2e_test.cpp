// SPDX-License-Identifier: GPL-3.0-or-later
// Images read back by the built program: the --read table, plans that remake
// an image byte for byte, images the program does not make, and the
// command's own options.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;


// A last line without its line end still counts as a line, and a final line end adds no empty one.
// Tests that care about either look at the raw text as well.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces a file of that name. The stream closes at the end of the statement, so a program
// started next reads all the bytes.
void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// 144.3000 MHz and on in 12.5 kHz steps, with four decimals.
std::string rasterText(int index) {
  // Indexes 0 to 99 give 144.3000 to 145.5375, and 100 to 199 give 145.5500 to 146.7875. The two
  // halves join without a gap, since 144300000 + 12500 x 100 is 145550000.
  const int hertz = index < 100 ? 144300000 + 12500 * index : 145550000 + 12500 * (index - 100);
  char text[16];
  // Index 57 is 145012500 Hz: 145 before the point, then 12500 / 100 = 125, which %04d pads to
  // "0125". Every step is a multiple of 100 Hz, so the division loses nothing.
  std::snprintf(text, sizeof text, "%d.%04d", hertz / 1000000, hertz % 1000000 / 100);
  return text;
}


class ReadBack : public ::testing::Test {
 protected:
  // The image that a plan file makes, in a directory of its own. Every
  // plan here holds raster frequencies only: the run checks each line and
  // must neither refuse one nor warn about an entry; its closing report
  // names the file.
  std::string imageOfPlan(const std::string& plan, const std::string& callSign) {
    TemporaryDirectory fresh;
    const PlainRun run = runPlain(plan, fresh.path());
    EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
    EXPECT_EQ(run.errors.find(" is no "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kavolt: wrote " + callSign + ".BIN: checksum "), std::string::npos) << run.errors;
    return fileContents(fresh.path() / (callSign + ".BIN"));
  }
  fs::path put(const std::string& name, const std::string& bytes) {
    writeFile(directory.path() / name, bytes);
    return directory.path() / name;
  }

  TemporaryDirectory directory;
};

// One plan to send through the program and back. Entries alternate transmit and receive, so
// `entries[0]` and `entries[1]` are channel 1. The call sign has to be six capitals or digits,
// because it is compared with the plan's first line and also names the image file.
struct RoundTrip {
  std::string callSign;
  std::vector<std::string> entries;  // as typed; missing ones are empty
  const char* why;
};

std::vector<RoundTrip> roundTrips() {
  // The third plan repeats frequencies in different spellings, such as "144.300" and "144.3": the
  // image must come out the same from the normalized plan as from the typed one.
  std::vector<RoundTrip> trips = {
      {"PA0XXX", {"145.000", "145.600"}, "the typical plan"},
      {"PE1ABC", {}, "all unused: every entry empty"},
      {"PD2EDG",
       {"144.300", "144.3", "145.5375", "145.5375", "145.550", "145.55", "146.7875", "146.7875", "144.300", "146.7875",
        "145.5375", "145.550"},
       "the band edges, in both directions, typed in several ways"},
  };
  RoundTrip repeaters{"PA3RPT", {}, "20 repeater channels, 0.6 MHz down"};
  for (int k = 0; k < 20; ++k) {
    // For k = 0 these are indexes 56 and 104: 48 steps of 12.5 kHz, or 0.6 MHz, apart. The
    // distance holds for all 20 channels, the last pair being indexes 75 and 123.
    repeaters.entries.push_back(rasterText(56 + k));   // 145.0000 and up
    repeaters.entries.push_back(rasterText(104 + k));  // 145.6000 and up
  }
  trips.push_back(repeaters);
  // Every raster frequency once, 40 to a plan.
  for (int plan = 0; plan < 5; ++plan) {
    // The digit makes five different call signs of six characters, PA0ALL to PA4ALL.
    RoundTrip all{"PA" + std::to_string(plan) + "ALL", {}, "every raster frequency"};
    // Plan 0 takes indexes 0 to 39 and plan 4 takes 160 to 199, so the five plans cover the 200
    // raster frequencies without repeating one.
    for (int i = 0; i < 40; ++i) all.entries.push_back(rasterText(plan * 40 + i));
    trips.push_back(all);
  }
  return trips;
}

// Goes round in full: typed plan to image, image to plan with --plan, and that plan to an image
// again. The last comparison is the decisive one; those in between show at which stage a fault
// came in.
TEST_F(ReadBack, PlanOfAnImageRemakesItByteForByte) {
  for (const RoundTrip& trip : roundTrips()) {
    SCOPED_TRACE(trip.why);
    // The size is asserted next because `imageOfPlan` may return an empty string after a failed
    // run.
    const std::string image = imageOfPlan(planText(trip.callSign, trip.entries), trip.callSign);
    ASSERT_EQ(image.size(), 4096u);
    const fs::path imagePath = put("original.BIN", image);

    // The file is called original.BIN, so the call sign on the plan's first line cannot have been
    // taken from the file's name.
    const CommandRun plan = runKavolt({"--plan", imagePath.string()}, directory.path());
    ASSERT_EQ(plan.status, exitedWith(0)) << plan.errors;
    EXPECT_EQ(plan.errors, "");
    const auto lines = linesOf(plan.out);
    ASSERT_EQ(lines.size(), 44u) << plan.out;
    // `linesOf` would accept a last line without its line end, so the raw text is checked.
    EXPECT_EQ(plan.out.back(), '\n');
    EXPECT_EQ(plan.out.find('\r'), std::string::npos);
    EXPECT_EQ(lines[0], trip.callSign);
    // The joined text is empty only if all three lines are.
    EXPECT_EQ(lines[1] + lines[2] + lines[3], "");
    // Entries typed as raster frequencies come back as typed.
    for (std::size_t i = 0; i < trip.entries.size(); ++i) {
      // Eight characters is the form with four decimals, such as "145.5375". Shorter spellings
      // like "144.3" may come back written differently; for them the comparison of images below
      // has to do.
      if (trip.entries[i].size() == 8) {
        EXPECT_EQ(lines[4 + i], trip.entries[i]) << "entry " << i + 1;
      }
    }

    EXPECT_EQ(imageOfPlan(plan.out, trip.callSign), image) << "the remade image differs";
  }
}

// CHIRP writes no row for an empty memory: --csv leaves out the channels
// whose two bytes are the empty entry's, and the list without them makes
// the same image again.
TEST_F(ReadBack, CsvOfAnImageHasNoRowForAnEmptyChannelAndRemakesIt) {
  for (const RoundTrip& trip : roundTrips()) {
    SCOPED_TRACE(trip.why);
    int emptyChannels = 0;
    for (std::size_t k = 0; k < 20; ++k)
      emptyChannels += (2 * k >= trip.entries.size() || trip.entries[2 * k].empty()) &&
                       (2 * k + 1 >= trip.entries.size() || trip.entries[2 * k + 1].empty());
    if (emptyChannels == 20) continue;  // a list of no memory is no plan at all
    const std::string image = imageOfPlan(planText(trip.callSign, trip.entries), trip.callSign);
    put("original.BIN", image);
    const CommandRun csv = runKavolt({"--csv", "original.BIN"}, directory.path());
    ASSERT_EQ(csv.status, exitedWith(0)) << csv.errors;
    EXPECT_EQ(csv.errors, "");
    EXPECT_EQ(static_cast<int>(linesOf(csv.out).size()), 1 + 20 - emptyChannels) << csv.out;
    EXPECT_EQ(csv.out.find("144.412500,,0.000000"), std::string::npos) << "an empty channel as a memory";
    put("list.csv", csv.out);
    const CommandRun plan = runKavolt({"--plan", "list.csv", "--call", trip.callSign}, directory.path());
    ASSERT_EQ(plan.status, exitedWith(0)) << plan.errors;
    EXPECT_EQ(imageOfPlan(plan.out, trip.callSign), image) << "the remade image differs";
  }
}

TEST_F(ReadBack, ReadShowsTheTypicalImageAsATable) {
  // The image the typical plan run writes, not only one put together here.
  const std::string made = imageOfPlan(planText("PA0XXX", {"145.000", "145.600"}), "PA0XXX");
  ASSERT_EQ(made, typicalImage());
  const fs::path image = put("PA0XXX.BIN", made);
  const CommandRun run = runKavolt({"--read", image.string()}, directory.path());
  EXPECT_EQ(run.status, exitedWith(0));
  EXPECT_EQ(run.errors, "");
  std::vector<std::string> expected = {
      "Call: PA0XXX",
      // As `crc32` and Python's zlib give them for this image.
      "Image: checksum C609, CRC-32 2FA897F1",
      "channel transmit           receive            shift",
      "     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz",
  };
  for (int k = 2; k <= 20; ++k) {
    char row[80];
    std::snprintf(row, sizeof row, "%6d    9  144.4125 MHz    9  144.4125 MHz  empty", k);
    expected.push_back(row);
  }
  const auto lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), expected.size()) << run.out;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// Changes one byte and leaves the rest as the typical run makes it, so a case shows the effect of
// that byte alone. The offset must be below 4096.
std::string withByte(int offset, int byte) {
  std::string image = typicalImage();
  image[static_cast<std::size_t>(offset)] = static_cast<char>(byte);
  return image;
}

// Inputs that the process cannot read as it reads a file, one fault each:
// the file's name, escaped, and why. (What the bytes of an image give is
// tested on the result itself, in tests/command.)
struct Unreadable {
  const char* why;
  std::vector<std::string> arguments;
  const char* errors;
  const char* script = nullptr;  // instead of the arguments: a shell line, with $KAVOLT
};

TEST_F(ReadBack, InputsThatCannotBeRead) {
  // clang-format off
  const Unreadable cases[] = {
      {"an endless input is refused at the size limit", {"--read", "/dev/zero"},
       "kavolt: /dev/zero: larger than 16777216 bytes\n"},
      {"a standard input that cannot be read names the error", {}, "kavolt: -: Bad file descriptor\n",
       "\"$KAVOLT\" --read - 0>/dev/null"},
      {"a missing file", {"--read", "MISSING.BIN"}, "kavolt: MISSING.BIN: No such file or directory\n"},
      {"a file name with an Esc is named escaped", {"--read", "\x1b[2JX.BIN"},
       "kavolt: \\x1B[2JX.BIN: No such file or directory\n"},
      {"a directory", {"--plan", "."}, "kavolt: .: Is a directory\n"},
  };
  // clang-format on
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.why);
    const CommandRun run = c.script ? runShell(c.script, directory.path()) : runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.out, "");
  }
}

// A result that cannot be written is a failure, not a success: a real full
// device as standard output.
TEST_F(ReadBack, AFullOutputFails) {
  put("PA0XXX.BIN", typicalImage());
  // The second image has to differ: --compare prints nothing for equal images, so there would be
  // no write to fail.
  put("OTHER.BIN", withByte(1152, 57));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* why;
  } const cases[] = {
      {{"--plan", "PA0XXX.BIN"}, 1, "a plan lost is a failed run"},
      {{"--compare", "PA0XXX.BIN", "OTHER.BIN"}, 2, "trouble, not the 1 that says the images differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The braces give the run's standard input, here empty, and the file that takes its standard
    // output.
    const CommandRun run = runKavolt(c.arguments, directory.path(), {"", fs::path("/dev/full")});
    // The message is the same for both commands but the status is not: --compare uses 1 for images
    // that differ, so its failures need 2.
    EXPECT_EQ(run.status, exitedWith(c.status));
    EXPECT_NE(run.errors.find("kavolt: write error: No space left on device"), std::string::npos) << run.errors;
  }
}

TEST_F(ReadBack, AnImageFromStandardInput) {
  const CommandRun run = runKavolt({"--read", "-"}, directory.path(), {typicalImage(), std::nullopt});
  EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
  // `at` throws when there is no output at all, which fails the test instead of reading past the
  // end of an empty vector.
  EXPECT_EQ(linesOf(run.out).at(0), "Call: PA0XXX");
}

// --hex and --srec give files that srec_cat turns back into the image byte
// for byte, and every option reads what srec_cat writes from the image as
// it reads the image itself.
TEST_F(ReadBack, IntelHexAndSRecordsBothWays) {
  put("PA0XXX.BIN", typicalImage());
  for (const char* script : {"\"$KAVOLT\" --hex PA0XXX.BIN | srec_cat - -intel -o - -binary > back.bin",
                             "\"$KAVOLT\" --srec PA0XXX.BIN | srec_cat - -motorola -o - -binary > back.bin"}) {
    const CommandRun run = runShell(script, directory.path());
    EXPECT_EQ(run.status, exitedWith(0)) << script << ": " << run.errors;
    EXPECT_TRUE(fileContents(directory.path() / "back.bin") == typicalImage()) << script;
  }
  const CommandRun header = runShell("\"$KAVOLT\" --srec PA0XXX.BIN | srec_info - -motorola", directory.path());
  EXPECT_NE(header.out.find("Header: \"PA0XXX\""), std::string::npos) << header.out;

  const CommandRun converted = runShell(
      "srec_cat PA0XXX.BIN -binary -o PA0XXX.hex -intel -output_block_size=32 && "
      "srec_cat PA0XXX.BIN -binary -o PA0XXX.s28 -motorola -address-length=3 && "
      "srec_cat PA0XXX.BIN -binary -o PA0XXX.s8 -motorola -address-length=3 -execution-start-address=0",
      directory.path());
  ASSERT_EQ(converted.status, exitedWith(0)) << converted.out << converted.errors;
  for (const char* option : {"--read", "--plan", "--csv", "--hex", "--srec"}) {
    const CommandRun binary = runKavolt({option, "PA0XXX.BIN"}, directory.path());
    // S2 records end on S5 without a start address, on S8 with one.
    for (const char* other : {"PA0XXX.hex", "PA0XXX.s28", "PA0XXX.s8"}) {
      const CommandRun run = runKavolt({option, other}, directory.path());
      EXPECT_EQ(run.status, exitedWith(0)) << option << " " << other << ": " << run.errors;
      EXPECT_EQ(run.errors, "") << option << " " << other;
      EXPECT_EQ(run.out, binary.out) << option << " " << other;
    }
  }
}

// Record files that give no sound image, one fault each: a message with the
// file and line, exit status 1, and never a plausible image.
TEST_F(ReadBack, RecordFilesThatGiveNoImage) {
  struct Case {
    const char* why;
    const char* script;  // makes BAD from PA0XXX.BIN
    const char* errors;
  } const cases[] = {
      {"a damaged checksum", "\"$KAVOLT\" --hex PA0XXX.BIN | sed '3s/..$/00/' > BAD", "kavolt: BAD:3: bad checksum"},
      {"a dump of a larger chip", "srec_cat PA0XXX.BIN -binary -offset 0x1000 -o BAD -intel",
       "kavolt: BAD:2: a record for 0x1000 to 0x101F lies outside the 2732's 0x000 to 0xFFF"},
      {"a file cut in a record", "\"$KAVOLT\" --srec PA0XXX.BIN | head -c 1990 > BAD",
       "kavolt: BAD:47: the record is cut short"},
      {"a file cut between records", "\"$KAVOLT\" --hex PA0XXX.BIN | head -n 100 > BAD",
       "kavolt: BAD:100: the file ends without its end-of-file record"},
      {"a record type no image holds", "printf 'S4030000FC\\nS9030000FC\\n' > BAD", "kavolt: BAD:1: S4 is a reserved"},
      {"a dump of a chip past 64 KiB, after a linear address record",
       "srec_cat PA0XXX.BIN -binary -offset 0x10000 -o BAD -intel",
       "kavolt: BAD:2: a record for 0x10000 to 0x1001F lies outside the 2732's 0x000 to 0xFFF"},
      {"an S-record shorter than its address, after a header", "printf 'S00600004844521B\\nS101FE\\nS9030000FC\\n' > BAD",
       "kavolt: BAD:2: the record is cut short: 2 bytes where its count asks for 4"},
      {"a digit lost from a line", "\"$KAVOLT\" --srec PA0XXX.BIN | sed '5s/.$//' > BAD",
       "kavolt: BAD:5: an odd number of hex digits"},
  };
  put("PA0XXX.BIN", typicalImage());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const CommandRun made = runShell(c.script, directory.path());
    ASSERT_EQ(made.status, exitedWith(0)) << made.errors;
    for (const char* option : {"--read", "--plan", "--csv", "--hex", "--srec"}) {
      const CommandRun run = runKavolt({option, "BAD"}, directory.path());
      EXPECT_EQ(run.status, exitedWith(1)) << option;
      EXPECT_NE(run.errors.find(c.errors), std::string::npos) << option << ": " << run.errors;
      EXPECT_EQ(run.out, "") << option;
    }
    const CommandRun compared = runKavolt({"--compare", "PA0XXX.BIN", "BAD"}, directory.path());
    EXPECT_EQ(compared.status, exitedWith(2)) << "trouble, as cmp says it";
  }
}

// Exit status 0, 1 or 2 as cmp and diff give them; what differs, channel by
// channel, then by offset.
TEST_F(ReadBack, CompareSaysWhatDiffers) {
  put("PA0XXX.BIN", typicalImage());
  std::string other = withByte(1152, 57);
  other[0] = 0;
  other[4094] = 'Y';
  put("OTHER.BIN", other);
  // A name that would retitle the window and clear the screen if printed raw.
  put("\x1b]0;owned\x07\x1b[2J.BIN", other);
  runShell("\"$KAVOLT\" --hex PA0XXX.BIN > PA0XXX.hex", directory.path());
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* errors;
    const char* why;
  } const cases[] = {
      {{"--compare", "PA0XXX.BIN", "PA0XXX.hex"}, 0, "", "", "the same image in two formats"},
      {{"--compare", "PA0XXX.BIN", "OTHER.BIN"},
       1,
       "offset  what                 PA0XXX.BIN         OTHER.BIN\n"
       "  1152  channel 1 transmit    56  145.0000 MHz   57  145.0125 MHz\n"
       "     0  fill                 255                  0\n"
       "  4094  stamp                 88  'X'            89  'Y'\n",
       "",
       "a channel, a fill byte and the stamp"},
      {{"--compare", "PA0XXX.BIN", "\x1b]0;owned\x07\x1b[2J.BIN"},
       1,
       "offset  what                 PA0XXX.BIN         \\x1B]0;owned\\x07\\x1B[2J.BIN\n"
       "  1152  channel 1 transmit    56  145.0000 MHz   57  145.0125 MHz\n"
       "     0  fill                 255                  0\n"
       "  4094  stamp                 88  'X'            89  'Y'\n",
       "",
       "a file name in the heading is escaped as every message escapes it"},
      {{"--compare", "PA0XXX.BIN", "MISSING.BIN"},
       2,
       "",
       "kavolt: MISSING.BIN: No such file or directory\n",
       "a file that is not there"},
      {{"--compare", "PA0XXX.BIN", "."}, 2, "", "kavolt: .: Is a directory\n", "a directory"},
  };
  for (const Case& c : cases) {
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(c.status)) << c.why << ": " << run.errors;
    EXPECT_EQ(run.out, c.out) << c.why;
    EXPECT_EQ(run.errors, c.errors) << c.why;
  }
  const CommandRun piped = runKavolt({"--compare", "-", "OTHER.BIN"}, directory.path(), {typicalImage(), std::nullopt});
  EXPECT_EQ(piped.status, exitedWith(1)) << piped.errors;
  EXPECT_NE(piped.out.find("offset  what                 -  "), std::string::npos) << piped.out;
}

// --read and --compare of a plan file or a CHIRP CSV export: the image it
// would make, made by the plan run itself but written nowhere.
TEST_F(ReadBack, APlanOrACsvFileIsReadAsTheImageItWouldMake) {
  const std::string plan = planText("PA0XXX", {"145.000", "145.600"});
  put("PLAN.txt", plan);
  // The image is made in another directory and copied in, as a reference for the runs below.
  put("PA0XXX.BIN", imageOfPlan(plan, "PA0XXX"));
  // The row gives the receive frequency; duplex "-" with offset 0.6 puts transmit at 145.6 - 0.6 =
  // 145.0 MHz, the same channel as in the plan. These columns hold no call sign, hence --call in
  // the cases that use the file.
  put("CHANNELS.csv", "Location,Frequency,Duplex,Offset\r\n1,145.600000,-,0.600000\r\n");
  const CommandRun image = runKavolt({"--read", "PA0XXX.BIN"}, directory.path());
  const auto before = fs::directory_iterator(directory.path());
  // Counted after the input files are in place and the reference run is over, so only the cases
  // below can change the number.
  const std::size_t files = static_cast<std::size_t>(std::distance(before, fs::directory_iterator()));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    const char* why;
  } const cases[] = {
      {{"--read", "PLAN.txt"}, 0, image.out, "a plan file: the table of the image it makes"},
      {{"--read", "CHANNELS.csv", "--call", "PA0XXX"}, 0, image.out, "a CSV export with a call sign"},
      {{"--compare", "PLAN.txt", "PA0XXX.BIN"}, 0, "", "a plan against the image it made"},
      {{"--compare", "PA0XXX.BIN", "CHANNELS.csv", "--call", "PA0XXX"}, 0, "", "an image against a CSV export"},
  };
  for (const Case& c : cases) {
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(c.status)) << c.why << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << c.why;
    EXPECT_EQ(run.out, c.out) << c.why;
  }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator())),
            files)
      << "no image file made";
}

// A plan read back needs no file of its own: under a file-size limit of
// zero (which ends a write to any file by SIGXFSZ) it is still read, and
// its table is the one it gives without the limit; a CSV export too.
TEST_F(ReadBack, APlanIsReadBackUnderAZeroFileSizeLimit) {
  const std::string plan = planText("PA0XXX", {"145.000", "145.600"});
  put("PLAN.txt", plan);
  put("CHANNELS.csv", "Location,Frequency,Duplex,Offset\r\n1,145.600000,-,0.600000\r\n");
  for (const std::string& arguments :
       {std::string("--read PLAN.txt"), std::string("--read CHANNELS.csv --call PA0XXX")}) {
    SCOPED_TRACE(arguments);
    const CommandRun free = runShell("\"$KAVOLT\" " + arguments, directory.path());
    ASSERT_EQ(free.status, exitedWith(0)) << free.errors;
    const CommandRun limited = runShell("ulimit -f 0 && exec \"$KAVOLT\" " + arguments, directory.path());
    EXPECT_EQ(limited.status, exitedWith(0)) << describe(limited.status) << "\n" << limited.errors;
    EXPECT_EQ(limited.out, free.out);
    EXPECT_EQ(limited.errors, free.errors);
  }
}

}  // namespace
}  // namespace kavolt::testing
