// SPDX-License-Identifier: GPL-3.0-or-later
// CHIRP CSV through the built program: an export made into a plan and an
// image, the image written back as CSV, and the command's own options.

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built program on CSV texts made here and checks its exit status, both output streams,
// the image it writes and, for the largest files, its peak memory. One list of channels supplies
// both the CSV text and the bytes expected in the image, so the two cannot drift apart. The
// fixture writes each input into its temporary directory, where the program runs and finds it by
// its bare name. An image is left in that same directory, so a test that turns one back into CSV
// has to make it from a plan first.
constexpr const char* Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// Fills all 21 columns of Header, of which only the first five vary. The Tone column stays empty
// although the tone frequencies and codes after it hold values.
std::string row(int location, const std::string& name, const std::string& frequency, const std::string& duplex,
                const std::string& offset) {
  return std::to_string(location) + "," + name + "," + frequency + "," + duplex + "," + offset +
         ",,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,a comment,,,,\r\n";
}

// A club's export: repeaters down 0.6 and up 1.6, simplex, a split channel,
// a memory beyond this radio's 20, and simplex channels for the rest.
struct ExportChannel {
  // Counted from 1; the image's pairs are indexed with location - 1.
  int location;
  // With duplex "split", offset is the transmit frequency itself; with "-" or "+" it is the
  // distance to it in MHz. With an empty duplex it has no effect: channel 5 has an offset of 0.6
  // and still sends and receives on byte 75.
  std::string frequency, duplex, offset;
  int txByte, rxByte;  // what the radio must read: the step on the raster, +128 above 145.538
};

// The bytes count steps of 12.5 kHz from 144.3 MHz, starting again at 128 from 145.55 MHz.
// Location 1 receives on 145.6, four steps above 145.55, so 128 + 4 = 132; it sends 0.6 lower on
// 145.0, which is 0.7 / 0.0125 = 56. Location 3 sends on 144.8 + 1.6 = 146.4, 68 steps above
// 145.55, so 196.
std::vector<ExportChannel> exportChannels() {
  // clang-format off
  std::vector<ExportChannel> channels = {
      {1, "145.600000", "-", "0.600000", 56, 132},
      {2, "145.500000", "", "0.000000", 96, 96},
      {3, "144.800000", "+", "1.600000", 196, 40},
      {4, "146.000000", "split", "144.925000", 50, 164},
      {5, "145.237500", "", "0.600000", 75, 75},
  };
  // clang-format on
  for (int k = 6; k <= 20; ++k) {
    // Three steps of 12.5 kHz per k, so the byte is 3 * k. The highest, k = 20, gives 60 (145.05
    // MHz), still below the jump to 128.
    const int hertz = 144300000 + 12500 * 3 * k;
    char text[16];
    // The zero padding matters: k = 20 leaves 50000 Hz after the megahertz, which must read
    // 145.050000; unpadded it would be 145.50000, another channel.
    std::snprintf(text, sizeof text, "%d.%06d", hertz / 1000000, hertz % 1000000);
    channels.push_back({k, text, "", "0.000000", 3 * k, 3 * k});
  }
  return channels;
}

std::string exportText() {
  std::string csv = Header;
  for (const ExportChannel& c : exportChannels()) {
    csv += row(c.location, "CH" + std::to_string(c.location), c.frequency, c.duplex, c.offset);
    if (c.location == 3) csv += row(25, "FAR", "430.000000", "", "0.000000");  // skipped
  }
  return csv;
}

class ChirpCsvE2e : public ::testing::Test {
 protected:
  // Binary mode keeps the CR, NUL and other bytes as given. The stream is a temporary that closes
  // at the end of its statement, so the file is complete before the program is started. A second
  // call with the same name replaces the contents.
  fs::path put(const std::string& name, const std::string& text) {
    std::ofstream(directory.path() / name, std::ios::binary) << text;
    return directory.path() / name;
  }
  // `--plan file --call PA0XXX`, its peak memory in KiB into `peakKiB`.
  CommandRun planMeasured(const std::string& file, long& peakKiB) {
    // The file name goes into the shell command unquoted, so it has to be a plain name without
    // spaces. The measuring program is given peak.txt as its first argument, and the figure is
    // read back from there.
    const CommandRun run =
        runShell(std::string("'") + PEAK_MEMORY_BINARY + "' peak.txt \"$KAVOLT\" --plan " + file + " --call PA0XXX",
                 directory.path());
    peakKiB = 0;
    std::ifstream(directory.path() / "peak.txt") >> peakKiB;
    return run;
  }
  TemporaryDirectory directory;
};

// The file is read whole, once; three times its size is room for that.
constexpr long FileOf16MiBLimitKiB = 3 * 16 * 1024;

TEST_F(ChirpCsvE2e, AnExportPipedIntoKavoltMakesTheImage) {
  put("CHANNELS.csv", exportText());
  // Both programs write to the same standard error, which is why run.errors holds the import's
  // warning as well as the report of the run that made the image.
  const CommandRun run =
      runShell("\"$KAVOLT\" --plan CHANNELS.csv --call PA0XXX | \"$KAVOLT\" >/dev/null", directory.path());
  EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
  // The import's warning, then the second run's closing report.
  const std::string skipped = "kavolt: CHANNELS.csv: warning: 1 row with a location outside 1 to 20 skipped\n";
  EXPECT_EQ(run.errors.substr(0, skipped.size()), skipped) << run.errors;
  EXPECT_NE(run.errors.find("\nkavolt: wrote PA0XXX.BIN: checksum "), std::string::npos) << run.errors;

  // Starts with all 20 entries empty; exportChannels() then fills every one, as its locations run
  // from 1 to 20. The row for location 25 is only in the CSV text, so it never indexes this
  // vector.
  std::vector<std::pair<int, int>> bytes(20, {EmptyEntryCode, EmptyEntryCode});
  for (const ExportChannel& c : exportChannels())
    bytes[static_cast<std::size_t>(c.location - 1)] = {c.txByte, c.rxByte};
  const std::string expected = expectedImage("PA0XXX", bytes);
  const std::string image = fileContents(directory.path() / "PA0XXX.BIN");
  ASSERT_EQ(image.size(), expected.size());
  // Compared byte by byte as numbers, so a failure names the offset and both values instead of
  // printing two binary strings. The size is asserted first, since the loop indexes both strings
  // up to the expected length.
  for (std::size_t offset = 0; offset < expected.size(); ++offset)
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(image[offset])),
              static_cast<int>(static_cast<unsigned char>(expected[offset])))
        << "offset " << offset;
}

TEST_F(ChirpCsvE2e, TheImageWrittenAsCsvReadsInAsTheSamePlan) {
  put("CHANNELS.csv", exportText());
  const CommandRun plan = runKavolt({"--plan", "CHANNELS.csv", "--call", "PA0XXX"}, directory.path());
  ASSERT_EQ(plan.status, exitedWith(0)) << plan.errors;
  // Feeds the plan to the dialogue, which leaves PA0XXX.BIN in the directory for --csv to read.
  const PlainRun made = runPlain(plan.out, directory.path());
  ASSERT_EQ(made.status, exitedWith(0)) << made.errors;

  const CommandRun csv = runKavolt({"--csv", "PA0XXX.BIN"}, directory.path());
  ASSERT_EQ(csv.status, exitedWith(0)) << csv.errors;
  EXPECT_TRUE(csv.out.starts_with(Header)) << csv.out;
  // The receive frequency, and the usual shift or else the split.
  EXPECT_NE(csv.out.find("\r\n1,,145.600000,-,0.600000,"), std::string::npos) << csv.out;
  // Location 3 went in as "+" with 1.600000 and comes back as a split on 144.8 + 1.6 = 146.4 MHz.
  // The row differs from the one imported, yet it describes the same channel.
  EXPECT_NE(csv.out.find("\r\n3,,144.800000,split,146.400000,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\r\n4,,146.000000,split,144.925000,"), std::string::npos) << csv.out;

  put("BACK.csv", csv.out);
  const CommandRun again = runKavolt({"--plan", "BACK.csv", "--call", "PA0XXX"}, directory.path());
  EXPECT_EQ(again.status, exitedWith(0)) << again.errors;
  // The row for location 25 never reached the image, so the CSV made from it has nothing to skip
  // and the second import gives no warning.
  EXPECT_EQ(again.errors, "");
  // The two CSV files differ in names, comments and the way a shift is written; the plans made
  // from them must still match to the byte.
  EXPECT_EQ(again.out, plan.out);
}

// In the whole export: lines are counted in the file, the skipped location
// 25 row and the CRLF line ends included.
TEST_F(ChirpCsvE2e, AnOffRasterRowInTheExportIsRefusedWithItsLine) {
  std::string csv = exportText();
  const std::string channel5 = "5,CH5,145.237500,";
  // 145.231250 MHz is 74.5 steps above 144.3 MHz, halfway between two channels. The replaced text
  // includes the name and the frequency, so it matches the row of location 5 and not that of
  // location 15.
  csv.replace(csv.find(channel5), channel5.size(), "5,CH5,145.231250,");
  put("CHANNELS.csv", csv);
  const CommandRun run =
      runShell("\"$KAVOLT\" --plan CHANNELS.csv --call PA0XXX | \"$KAVOLT\" >/dev/null", directory.path());
  EXPECT_NE(run.errors.find("kavolt: CHANNELS.csv:7: the frequency 145.231250 MHz is not a channel of this radio"),
            std::string::npos)
      << run.errors;
  // The second program still runs when the first refuses its file, but it gets no plan on the pipe
  // and must not leave an image made from nothing.
  EXPECT_FALSE(fs::exists(directory.path() / "PA0XXX.BIN")) << "no image from a refused export";
}

TEST_F(ChirpCsvE2e, ARowTheRadioCannotHoldIsRefusedWithItsLine) {
  put("OFF.csv",
      std::string(Header) + row(1, "OK", "145.600000", "-", "0.600000") + row(2, "OFF", "145.606250", "", "0.000000"));
  const CommandRun run = runKavolt({"--plan", "OFF.csv", "--call", "PA0XXX"}, directory.path());
  EXPECT_EQ(run.status, exitedWith(1));
  EXPECT_EQ(run.errors,
            "kavolt: OFF.csv:3: the frequency 145.606250 MHz is not a channel of this radio (144.3000 to "
            "146.7875 MHz in steps of 12.5 kHz)\n"
            "kavolt: OFF.csv: the list is refused; --skip-unusable leaves those channels empty instead\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(ChirpCsvE2e, ACsvFileNeedsACallSign) {
  put("CHANNELS.csv", exportText());
  const CommandRun run = runKavolt({"--plan", "CHANNELS.csv"}, directory.path());
  // Status 2 marks a command line that has to change; a file whose contents are refused gives 1.
  EXPECT_EQ(run.status, exitedWith(2));
  EXPECT_EQ(run.errors, "kavolt: CHANNELS.csv: a CSV file holds no call sign; give one with --call\n");
}

TEST_F(ChirpCsvE2e, AtMostTwentyRefusalsAreNamedThenHowManyMore) {
  const struct {
    int rows;
    const char* more;  // the line after the twentieth refusal, if any
    const char* why;
  } cases[] = {
      {25, "kavolt: BAD.csv: and 5 more rows that cannot be a channel\n",
       "the rows past the twentieth are counted, and said what they are"},
      {21, "kavolt: BAD.csv: and 1 more row that cannot be a channel\n", "one past the twentieth is counted too"},
      {20, "", "exactly twenty are all named, with no \"and 0 more\""},
      {3, "", "a few are all named"},
  };
  for (const auto& c : cases) {
    std::string csv = "Location,Frequency\n";
    // The location is what fails here: 145.5 is a valid frequency, and "x0", "x1" and so on make
    // each message tell its own row.
    for (int row = 0; row < c.rows; ++row) csv += "x" + std::to_string(row) + ",145.5\n";
    put("BAD.csv", csv);
    const CommandRun run = runKavolt({"--plan", "BAD.csv", "--call", "PA0XXX"}, directory.path());
    EXPECT_EQ(run.status, exitedWith(1)) << c.why;
    std::string expected;
    for (int row = 0; row < std::min(c.rows, 20); ++row)
      expected += "kavolt: BAD.csv:" + std::to_string(row + 2) + ": Location \"x" + std::to_string(row) +
                  "\" is not a whole number\n";
    expected += c.more;
    // No row is at a location: leaving the refused ones empty would make
    // no channel either.
    expected += "kavolt: BAD.csv: no channel to make: no row at locations 1 to 20 can be a channel\n";
    EXPECT_EQ(run.errors, expected) << c.why;
    EXPECT_EQ(run.out, "") << c.why;
  }
}

// A file of the largest size taken, every row refused: its messages name 20
// rows and count the rest, and the memory holds the file and little more,
// not a record or a message for each of its four million rows.
TEST_F(ChirpCsvE2e, FourMillionRefusedRowsTakeTheMemoryOfOne) {
  std::string csv = "Location,Frequency\n";
  while (csv.size() + 4 <= 16u * 1024 * 1024) csv += "x,1\n";
  // The header takes 19 bytes and each "x,1\n" takes 4, so the file holds 4194299 rows in 16777215
  // bytes, one short of 16 MiB. The message must then count 4194279 more after the twenty it
  // names.
  const std::size_t rows = (csv.size() - 19) / 4;
  put("BIG.csv", csv);
  put("SMALL.csv", "Location,Frequency\nx,1\n");
  long small = 0, big = 0;
  // The same refusal on a single row gives the memory the program needs anyway; only the
  // difference between the two runs is held to the limit.
  EXPECT_EQ(planMeasured("SMALL.csv", small).status, exitedWith(1));
  const CommandRun run = planMeasured("BIG.csv", big);
  EXPECT_EQ(run.status, exitedWith(1)) << run.errors;
  EXPECT_NE(run.errors.find("kavolt: BIG.csv: and " + std::to_string(rows - 20) + " more rows that cannot be a channel\n"), std::string::npos)
      << run.errors.substr(0, 2000);
  // The limit of 48 MiB comes to about 12 bytes for each row, the 4 bytes of its text included.
  // Even a small record kept per row would go past it.
  EXPECT_LT(big - small, FileOf16MiBLimitKiB) << big << " KiB against " << small << " KiB for one row";
}

// One row of 16 MiB that is nothing but fields: each would cost a string,
// 30 times the file's size. Such a row is refused, its memory that of the
// file.
TEST_F(ChirpCsvE2e, ARowOfMillionsOfFieldsIsRefusedWithinTheFilesMemory) {
  // The 64 bytes held back leave room for the header and the short lines around the long row, so
  // each file stays under 16 MiB.
  constexpr std::size_t Size = 16u * 1024 * 1024 - 64;
  // Builds a text from a piece of several characters, which the std::string constructor for a
  // repeated character cannot do. Reserving the full length first avoids reallocations.
  const auto repeated = [](const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // Commas alone and quoted empty fields are both tried, as a quoted field has to be parsed before
  // it ends; Size / 3 pieces of three bytes make about 5.6 million of them. The third case puts
  // the long row in the header, where the message speaks of the first line instead of giving a
  // line number.
  const struct {
    const char* why;
    std::string contents;
    std::string error;
  } cases[] = {
      {"a row of commas", "Location,Frequency\n" + std::string(Size, ',') + "\n",
       "kavolt: BIG.csv:2: a row of more than 1024 fields, which no channel list has\n"},
      {"a row of quoted empty fields", "Location,Frequency\n" + repeated("\"\",", Size / 3) + "\n",
       "kavolt: BIG.csv:2: a row of more than 1024 fields"},
      {"a header of commas", "Location,Frequency" + std::string(Size, ',') + "\n1,145.5\n",
       "its first line: a row of more than 1024 fields"},
  };
  put("SMALL.csv", "Location,Frequency\nx,1\n");
  long small = 0;
  planMeasured("SMALL.csv", small);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    put("BIG.csv", c.contents);
    long big = 0;
    const CommandRun run = planMeasured("BIG.csv", big);
    EXPECT_EQ(run.status, exitedWith(1));
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors.substr(0, 500);
    EXPECT_LT(big - small, FileOf16MiBLimitKiB) << big << " KiB against " << small << " KiB for one row";
  }
}

// Whatever a file or the command line holds, a message that quotes it puts
// no control byte on the user's terminal, is not cut short by a NUL, and
// stays a line, not a 10 MB field.
struct HostileTextCase {
  const char* why;
  std::string contents;  // of the file F
  std::vector<std::string> arguments;
  std::string shown;  // what the message quotes, as it shows it
};

TEST_F(ChirpCsvE2e, MessagesQuoteHostileTextEscapedAndCut) {
  // The text with a NUL is built with an explicit length, because a std::string made from the bare
  // literal would end at that NUL. In the case of 10 MB the message is expected to show the first
  // 40 digits and then three dots.
  const HostileTextCase cases[] = {
      {"an Esc sequence that would retitle the terminal",
       "Location,Frequency\n\x1b]0;pwned\x07,145.5\n",
       {"--plan", "F", "--call", "PA0XXX"},
       "Location \"\\x1B]0;pwned\\x07\" is not a whole number"},
      {"a NUL in the middle of a field",
       std::string("Location,Frequency\n1\0x,145.5\n", 28),
       {"--plan", "F", "--call", "PA0XXX"},
       "Location \"1\\x00x\" is not a whole number"},
      {"a field of 10 MB",
       "Location,Frequency\n" + std::string(10'000'000, '7') + "x,145.5\n",
       {"--plan", "F", "--call", "PA0XXX"},
       "Location \"" + std::string(40, '7') + "...\" is not a whole number"},
      {"an Esc sequence given as --call", "", {"--plan", "F", "--call", "\x1b[2J"}, "--call '\\x1B[2J'"},
  };
  for (const HostileTextCase& c : cases) {
    SCOPED_TRACE(c.why);
    put("F", c.contents);
    const CommandRun run = runKavolt(c.arguments, directory.path());
    // The cases fail for different reasons, three in the file and one on the command line, so only
    // success is ruled out here.
    EXPECT_NE(run.status, exitedWith(0));
    EXPECT_NE(run.errors.find(c.shown), std::string::npos) << run.errors.substr(0, 300);
    // Esc, BEL and NUL are looked for in all of standard error, not just in the quoted part. The
    // length of 3 is needed for the NUL to be one of the characters searched for.
    EXPECT_EQ(run.errors.find_first_of(std::string("\x1b\x07\0", 3)), std::string::npos);
    EXPECT_LT(run.errors.size(), 1000u);
  }
}

// One file, the command given it, and all of what the program must say. Standard output is not
// listed, since every case expects it to be empty.
struct WholeFileCase {
  std::string contents;
  std::vector<std::string> arguments;  // the file is F
  int status;
  std::string errors;
  const char* why;
};

TEST_F(ChirpCsvE2e, AFileThatIsNeitherIsRefusedWithWhatItIsNot) {
  // An image of the right size: 4096 bytes of 0xFF with the call sign at offsets 4089 to 4094, the
  // last byte left at 0xFF. Its size is right, so the message about the number of bytes does not
  // get in the way of the one tested.
  const std::string image = std::string(4096, '\xFF').replace(4089, 6, "PA0XXX");
  // Status 2 stands where the arguments are at fault, either --call missing or a setting with no
  // effect, and 1 where the file itself cannot be used. The sizes in the messages are those of the
  // contents: "Location,Name\r\n" is 8 + 1 + 4 + 2 = 15 bytes.
  const WholeFileCase cases[] = {
      {"Locatie;Naam;Frequentie;Duplex;Offset\r\n1;PI3UTR;145,775;-;0,6\r\n",
       {"--plan", "F", "--call", "PA0XXX"},
       1,
       "kavolt: F: a CSV file, but no CHIRP export: its first line names no column Frequency\n",
       "a spreadsheet with headers of its own: a CSV file, and why it is no export"},
      {"Output Freq,Input Freq,Offset,Uplink Tone,Downlink Tone,Call\r\n145.6000,145.0000,-0.6,88.5,,PI3UTR\r\n",
       {"--make", "F", "--call", "PA0XXX"},
       1,
       "kavolt: F: a CSV file, but no CHIRP export: its first line names no column Frequency\n",
       "a repeater directory's export: no plan file, and --call is no setting without effect on it"},
      {"Output Freq,Input Freq,Offset,Uplink Tone,Downlink Tone,Call\r\n145.6000,145.0000,-0.6,88.5,,PI3UTR\r\n",
       {"--read", "F"},
       1,
       "kavolt: F: a CSV file, but no CHIRP export: its first line names no column Frequency\n",
       "the same read back: no plan line 1 holding a comma"},
      {"# Stations\nRufzeichen;Name;Frequenz;Ablage\nDB0XYZ;M\xC3\xBCnchen;145,6;-0,6\n",
       {"--csv", "F"},
       1,
       "kavolt: F: a CSV file, but no CHIRP export: its first line names no column Frequency\n",
       "a list of semicolons with UTF-8 names after a comment: no binary file of the wrong size"},
      {"Location,Name\r\n",
       {"--plan", "F", "--call", "PA0XXX"},
       1,
       "kavolt: F: not a 2732 image: 15 bytes instead of 4096, nor a CHIRP CSV export: its first line names no "
       "column Frequency\n",
       "a CSV header without a Frequency column"},
      {"Location,Frequency\n1,145.5\n",
       {"--read", "F"},
       2,
       "kavolt: F: a CSV file holds no call sign; give one with --call\n",
       "a CSV export given to --read, for the image it would make"},
      {"Location,Frequency\n1,145.5\n",
       {"--csv", "F"},
       1,
       "kavolt: F: not a 2732 image: 27 bytes instead of 4096; it is a CHIRP CSV export, which --plan takes\n",
       "a CSV export given to --csv"},
      {image,
       {"--plan", "F", "--skip-unusable"},
       2,
       "kavolt: F: --skip-unusable would change nothing in a 2732 image\n",
       "a CSV file's setting with an image"},
  };
  for (const WholeFileCase& c : cases) {
    put("F", c.contents);
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(c.status)) << c.why;
    EXPECT_EQ(run.errors, c.errors) << c.why;
    EXPECT_EQ(run.out, "") << c.why;
  }
}

TEST_F(ChirpCsvE2e, AListNumberedFromZeroGoesBothWays) {
  put("CHANNELS.csv", exportText());
  const CommandRun plan = runKavolt({"--plan", "CHANNELS.csv", "--call", "PA0XXX"}, directory.path());
  ASSERT_EQ(plan.status, exitedWith(0)) << plan.errors;
  ASSERT_EQ(runPlain(plan.out, directory.path()).status, exitedWith(0));
  // The same image numbered from 0: channel 1 is written as location 0 and channel 20 as location
  // 19. Reading it back needs the same option, or location 0 would fall outside 1 to 20 and each
  // other channel would move down by one.
  const CommandRun csv = runKavolt({"--csv", "PA0XXX.BIN", "--first-location", "0"}, directory.path());
  ASSERT_EQ(csv.status, exitedWith(0)) << csv.errors;
  EXPECT_NE(csv.out.find("\r\n0,,145.600000,-,0.600000,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("\r\n19,,"), std::string::npos) << csv.out;
  put("ZERO.csv", csv.out);
  const CommandRun again =
      runKavolt({"--plan", "ZERO.csv", "--call", "PA0XXX", "--first-location", "0"}, directory.path());
  EXPECT_EQ(again.status, exitedWith(0)) << again.errors;
  EXPECT_EQ(again.errors, "");
  EXPECT_EQ(again.out, plan.out);
}

struct OptionCase {
  std::vector<std::string> arguments;
  int status;
  const char* out;     // the start of standard output
  const char* errors;  // all of standard error
  const char* why;
};

TEST_F(ChirpCsvE2e, TheCommandsOwnOptions) {
  // Follows each message about wrong usage, so the cases with status 2 list only their first line.
  const std::string hint = "Try 'kavolt --help' for more information.\n";
  const OptionCase cases[] = {
      {{"--help"}, 0, "Usage: kavolt\n", "", "the usage on standard output"},
      {{"--version"}, 0,
       "kavolt " KAVOLT_VERSION "\n"
       "Copyright (C) 2026-2027 kavolt maintainers\n"
       "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
       "This is free software: you are free to change and redistribute it.\n"
       "There is NO WARRANTY, to the extent permitted by law.\n",
       "", "the version from the build, then the copyright and the licence as GNU programs give them"},
      {{"--bogus"}, 2, "", "kavolt: unrecognized option '--bogus'\n", "an unknown option"},
      {{"PA0XXX.BIN"}, 2, "", "kavolt: extra operand 'PA0XXX.BIN'\n", "an operand is not the dialogue"},
      {{"--read"}, 2, "", "kavolt: option '--read' requires an argument\n", "too few arguments"},
      {{"--read", "A", "B"}, 2, "", "kavolt: extra operand 'B'\n", "too many arguments"},
  };
  for (const OptionCase& c : cases) {
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(c.status)) << c.why;
    EXPECT_TRUE(run.out.starts_with(c.out)) << c.why << ": " << run.out;
    EXPECT_EQ(run.errors, c.status == 2 ? c.errors + hint : std::string(c.errors)) << c.why;
    // The check above compares only the start of standard output; wrong usage must print nothing
    // there at all.
    if (c.status == 2) {
      EXPECT_EQ(run.out, "") << c.why;
    }
  }
  // Checked once after all the cases, which share this directory, so a file left by any one of
  // them fails the test.
  EXPECT_TRUE(fs::is_empty(directory.path())) << "no option makes a file";
}

TEST_F(ChirpCsvE2e, HelpNamesEveryOptionAndTheExitStatuses) {
  const CommandRun run = runKavolt({"--help"}, directory.path());
  for (const char* option :
       {"--read", "--plan", "--call", "--csv", "--first-location", "--skip-unusable", "--help", "--version"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  // The statuses are matched together with their line start and the spaces after them, so a digit
  // elsewhere in the help text does not count.
  EXPECT_NE(run.out.find("Exit status:\n 0  "), std::string::npos);
  EXPECT_NE(run.out.find("\n 2  "), std::string::npos);
}

}  // namespace
}  // namespace kavolt::testing
