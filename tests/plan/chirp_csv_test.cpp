// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/chirp_csv.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace kavolt {
namespace {

// Pins down how a CHIRP channel list becomes the radio's twenty channels and how those channels
// are written as such a list again. readChirpCsv gives either a ChirpImportError for the whole
// file or a ChirpImport with the channels, the refused rows, the warnings and the losses. Tests
// that expect no refusal read through imported(), which fails on one; the others use
// firstRefusal(), expectSelection() or the result itself. The writing tests look at the text of
// writeChirpCsv, and two of them read it back through imported(). Where a test walks a table of
// cases, a failed check prints what tells the case apart.
constexpr const char* ChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Reads a text that should hold no refused row. A refusal is added as a failure without leaving
// the test, so the caller's own checks still run and show what was read. Rows skipped because of
// their location are not refusals and pass unremarked.
ChirpImport imported(const std::string& text, const ChirpSelection& selection = {}) {
  const auto result = readChirpCsv(text, selection);
  // get_if gives null for the alternative the variant does not hold, so just one of these two
  // blocks reports anything.
  if (const auto* error = std::get_if<ChirpImportError>(&result))
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
  if (const auto* import = std::get_if<ChirpImport>(&result))
    for (const CsvRowNote& refusal : import->unusable) ADD_FAILURE() << "line " << refusal.line << ": " << refusal.text;
  // After a refused file the caller gets an empty import, so that it can index the channels
  // without asking first.
  return std::get_if<ChirpImport>(&result) ? std::get<ChirpImport>(result) : ChirpImport{};
}

// The first thing refused: the whole file, or its first unusable row.
std::optional<CsvRowNote> firstRefusal(const std::string& text) {
  // Read with the default selection, so locations 1 to 20 are the ones taken.
  const auto result = readChirpCsv(text);
  // A refused file is turned into the same kind of note as a refused row. The table of cases can
  // then give a line and a text without saying which of the two it expects.
  if (const auto* error = std::get_if<ChirpImportError>(&result)) return CsvRowNote{error->line, error->reason};
  const ChirpImport& import = std::get<ChirpImport>(result);
  // Nothing refused is an empty optional, which the caller has to test before it looks at the
  // line; front() also needs a list that is not empty.
  if (import.unusable.empty()) return std::nullopt;
  return import.unusable.front();
}

// What a channel holds when no row has filled it; the tests compare its two frequencies one at a
// time.
const ChannelFrequencies NoEntry{};

TEST(ChirpCsvReading, AnExportAsChirpWritesIt) {
  // Frequency is what the radio receives; Duplex and Offset give what it transmits. Location 1 has
  // "-" and 0.6, so 145.6 - 0.6 = 145.0 MHz; location 4 has "+" and 1.6, so 144.8 + 1.6 = 146.4
  // MHz; an empty Duplex sends on the receive frequency.
  const std::string csv =
      std::string(ChirpHeader) + "\r\n" +
      "1,PI3UTR,145.600000,-,0.600000,Tone,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,Utrecht,,,,\r\n"
      "2,SIMPLEX,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "4,UP,144.800000,+,1.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "5,SPLIT,146.000000,split,144.925000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "25,FAR,145.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "0,ZERO,145.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n";
  const ChirpImport got = imported(csv);
  // Of the six rows, four have a location from 1 to 20. Location n lands in channels[n - 1],
  // whatever its place in the file.
  EXPECT_EQ(got.skippedRows, 2);  // locations 25 and 0
  EXPECT_EQ(got.channels[0].txHertz, 145000000);
  EXPECT_EQ(got.channels[0].rxHertz, 145600000);
  EXPECT_EQ(got.channels[1].txHertz, 145500000);
  EXPECT_EQ(got.channels[1].rxHertz, 145500000);
  EXPECT_EQ(got.channels[2].txHertz, NoEntry.txHertz);  // location 3 has no row: empty entries
  EXPECT_EQ(got.channels[2].rxHertz, NoEntry.rxHertz);
  EXPECT_EQ(got.channels[3].txHertz, 146400000);
  EXPECT_EQ(got.channels[4].txHertz, 144925000);  // split: the Offset is the transmit frequency
  EXPECT_EQ(got.channels[4].rxHertz, 146000000);
}

// Each case has one usable row, at location 1, so the first channel tells whether the header, the
// separators and the numbers were understood. The signed offsets follow from reading whole MHz and
// fraction apart. In -1.6 the sign stays with the 1, so -1 + 0.6 = -0.4, and Duplex "-" takes that
// away: 145.6 + 0.4 = 146.0 MHz. In -0.6 the whole part is zero and cannot carry a sign, which
// leaves 0.6 and a transmit frequency of 145.0 MHz.
TEST(ChirpCsvReading, ColumnsAreFoundByName) {
  struct Case {
    std::string csv;
    // In hertz, the transmit frequency first, as in the channel itself.
    int tx, rx;
    const char* why;
  } const cases[] = {
      {"Frequency,Offset,Duplex,Location\n145.6,0.6,-,1\n", 145000000, 145600000, "columns in another order"},
      {"Location,Frequency\n1,145.5\n", 145500000, 145500000, "no Duplex column: simplex"},
      {"\xEF\xBB\xBFLocation,Frequency\n1,145.5\n", 145500000, 145500000, "a spreadsheet's byte-order mark"},
      {"Location,Name,Frequency,Duplex,Offset\n1,\"Ut, \"\"centre\"\"\",145.6,-,0.6\n", 145000000, 145600000,
       "a quoted name with a comma and quotes"},
      {"Location,Frequency,Duplex,Offset\n1, 145.6 , - ,0.6\n", 145000000, 145600000, "blanks around the values"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,0.6\n,,,\n\n", 145000000, 145600000,
       "empty rows at the end, as spreadsheets leave them"},
      {"Location,Frequency,Duplex,Offset\n1,145.60000000,,0\n", 145600000, 145600000, "zeros past the hertz"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,,abc\n", 145600000, 145600000, "a simplex row's Offset is not read"},
      {"Location,Name,Frequency,Duplex,Offset\n1,\"PI3 \"\"UTR\"\", Utrecht\",145.6,-,0.6\n", 145000000, 145600000,
       "a doubled quote inside quotes is a quote, not the end of the quoting"},
      {"Location,Name,Frequency,Duplex,Offset\n1,2\" dish,145.6,-,0.6\n", 145000000, 145600000,
       "a bare quote inside an unquoted field is text, it opens no quoting"},
      {"Location, Name, Frequency, Duplex, Offset\n 1 , x , 145.6 , - , 0.6\n", 145000000, 145600000,
       "blanks after the header's commas and around the Location"},
      {"Location,Frequency,Duplex,Offset\r1,145.6,-,0.6\r", 145000000, 145600000, "lines ended by a bare CR"},
      {"Location,Frequency,Duplex,Offset\r\n1,145.6,-,0.6", 145000000, 145600000, "CR LF, the last line without one"},
      {"Location;Frequency;Duplex;Offset\n1;145,6;-;0,6\n", 145000000, 145600000, "semicolons and decimal commas"},
      {"Location;Frequency;Duplex;Offset\n1;145.6;-;0.6\n", 145000000, 145600000,
       "semicolons with decimal points, as CHIRP once wrote them where the comma is the decimal mark"},
      {"Location;Name;Frequency;Duplex;Offset\n1;a,b;145,6;-;0,6\n", 145000000, 145600000,
       "a comma in a semicolon file is no separator"},
      {"Location,Name,Frequency,Duplex,Offset,Comment\n1,x,145.6,-,0.6,\"two\r\nlines, \"\"quoted\"\"\"\n", 145000000,
       145600000, "a quoted comment holding a line end, a comma and quotes"},
      {"# made by hand\nLocation,Frequency,Duplex,Offset\n# repeaters\n1,145.6,-,0.6\n", 145000000, 145600000,
       "comment lines, as CHIRP keeps them"},
      {"Location,Frequency\n1,145\n", 145000000, 145000000, "whole MHz without a point"},
      {"Location,Frequency,Duplex\n1,145.6,-\n", 145000000, 145600000,
       "Duplex without an Offset column: CHIRP's default offset, 0.6 MHz on every band"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,-0.600000\n", 145000000, 145600000,
       "a minus sign on an offset below 1 MHz, which CHIRP drops"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,-1.600000\n", 146000000, 145600000,
       "a minus sign on 1.6 MHz, which CHIRP gives the whole MHz only: -0.4 MHz, a shift up"},
      {"Location,Frequency,Duplex,Offset\n1,145.0,+,+0.6\n", 145600000, 145000000, "a plus sign, as CHIRP takes it"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,-0\n", 145600000, 145600000, "minus zero"},
  };
  for (const Case& c : cases) {
    // imported() also fails on a refused row, so the cases with empty rows or comment lines show
    // that these are passed over and not refused.
    const ChirpImport got = imported(c.csv);
    EXPECT_EQ(got.channels[0].txHertz, c.tx) << c.why;
    EXPECT_EQ(got.channels[0].rxHertz, c.rx) << c.why;
  }
}

TEST(ChirpCsvReading, RowsTheRadioCannotHoldAreRefusedWithTheirLine) {
  const std::string header = "Location,Frequency,Duplex,Offset\n";
  struct Case {
    std::string rows;
    // Where the refused row begins. For a quote left open this is the line that opens it, not the
    // end of the file where the reader finds it missing.
    int line;
    const char* reason;  // part of the message
    const char* why;
  } const cases[] = {
      {"1,145.6030,,0\n", 2, "the frequency 145.6030 MHz is not a channel of this radio", "off the 12.5 kHz raster"},
      {"1,145.5,,0\n2,430.0,,0\n", 3, "430.0 MHz is not a channel", "another band, on the second row"},
      {"1,146.5,+,0.6\n", 2, "the transmit frequency 147.1000 MHz is not a channel", "the shift leaves the band"},
      {"1,144.3,-,0.6\n", 2, "the transmit frequency 143.7000 MHz is not a channel", "below the band"},
      {"1,145.0,-,200\n", 2, "the transmit frequency -55.0000 MHz is not a channel", "a shift past zero"},
      {"1,145.6,split,145.0063\n", 2, "the transmit frequency 145.0063 MHz", "a split off the raster"},
      {"1,4439.267296,,0\n", 2, "4439.267296 MHz is not a channel", "2^32 Hz above 144.3: no wrap onto a channel"},
      {"1,145.6,split,4440.867296\n", 2, "the transmit frequency 4440.867296 MHz is not",
       "2^32 Hz above 145.9 as the transmit frequency"},
      {"1,145.6,off,0\n", 2, "Duplex off", "no transmit: the radio always transmits"},
      {"1,145.6,x,0.6\n", 2, "Duplex \"x\" is none of", "an unknown Duplex"},
      {"1,145.6.0,,0\n", 2, "Frequency \"145.6.0\" is not a number of MHz", "two points"},
      {"1,-145.6,,0\n", 2, "Frequency \"-145.6\" is not a number of MHz", "a sign"},
      {"1,145.6000001,,0\n", 2, "is not a number of MHz", "a fraction of a hertz"},
      {"1,145.6,-,0.6 MHz\n", 2, "Offset \"0.6 MHz\" is not a number of MHz", "a unit in the offset"},
      {"1,145.6,-,-.6\n", 2, "Offset \"-.6\" is not a number of MHz", "a sign without whole MHz, which CHIRP refuses"},
      {"1,145.6,-,- 0.6\n", 2, "Offset \"- 0.6\" is not a number of MHz", "a blank after the sign"},
      {"1,145.6,-,--0.6\n", 2, "Offset \"--0.6\" is not a number of MHz", "two signs"},
      {"1,145.6,split,-0.6\n", 2,
       "the transmit frequency 0.6000 MHz is not a channel of this radio (144.3000 to 146.7875 MHz in steps of 12.5 "
       "kHz); Offset -0.6 is read as CHIRP reads it, 0.6000 MHz",
       "a transmit frequency that comes of CHIRP's reading of a sign says so"},
      {"one,145.6,,0\n", 2, "Location \"one\" is not a whole number", "a location that is no number"},
      {"3,145.55,split,1\n3,145.6,split,1.1\n", 3, "the transmit frequency 1.1000 MHz",
       "a location given again with no row that can be a channel: its last row stands, and is judged"},
      {"99999,145.6,,0\n", 2, "Location \"99999\" is beyond 9999", "more memories than a radio has"},
      {"4294967296,145.6,,0\n", 2, "Location \"4294967296\" is beyond 9999", "2^32: no wrap onto location 0"},
      {"000000000000000000010000,145.6,,0\n", 2, "Location \"000000000000000000010000\" is beyond 9999",
       "leading zeros before a number too large"},
      {"-1,145.6,,0\n", 2, "Location \"-1\" is not a whole number", "a sign"},
      {"1,\"145.6,,0\n", 2, "a quoted field is not closed", "a quote left open"},
      {"1,145.6,,0\n2,\"x\n\n\n", 3, "a quoted field is not closed", "a quote left open, named where it opens"},
      {"1,145;6,,0\n", 2, "Frequency \"145;6\" is not a number of MHz", "a semicolon is no decimal mark"},
      {"1,\"145,6\",,0\n", 2, "Frequency \"145,6\" is not a number of MHz",
       "a decimal comma in a file of commas is not taken"},
  };
  for (const Case& c : cases) {
    const std::optional<CsvRowNote> refusal = firstRefusal(header + c.rows);
    // The next checks look into the optional, so an empty one has to end the test here; the cases
    // after it are then not run.
    ASSERT_TRUE(refusal.has_value()) << c.why;
    EXPECT_EQ(refusal->line, c.line) << c.why;
    // Searched for, not compared, so a case need give just the part of the message that matters to
    // it.
    EXPECT_NE(refusal->text.find(c.reason), std::string::npos) << c.why << ": " << refusal->text;
  }
}

TEST(ChirpCsvReading, AHeaderWithoutTheNeededColumnsIsRefused) {
  struct Case {
    const char* csv;
    const char* reason;
  } const cases[] = {
      {"Name,Frequency\nx,145.6\n", "no column Location"},
      {"Location,Name\n1,x\n", "no column Frequency"},
      {"", "the file is empty"},
  };
  for (const Case& c : cases) {
    const auto result = readChirpCsv(c.csv);
    const auto* error = std::get_if<ChirpImportError>(&result);
    // A null pointer here means the text was taken as a list; the test has to stop before it reads
    // the line and reason.
    ASSERT_NE(error, nullptr) << c.csv;
    EXPECT_EQ(error->line, 1);
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
  }
}

// A refused row does not stop the reading. Here four of five rows are refused, each for another
// reason, and the good one between them must still reach channel 2.
TEST(ChirpCsvReading, EveryUnusableRowIsNamedAndTheRestKept) {
  const ChirpImport got =
      std::get<ChirpImport>(readChirpCsv("Location,Frequency,Duplex,Offset\n"
                                         "1,430.05,+,1.6\n"
                                         "2,145.5,,0\n"
                                         "x,145.5,,0\n"
                                         "3,145.5,off,0\n"
                                         "4,145.6,x,0\n"));
  // Has to hold before the loop below, which indexes four notes.
  ASSERT_EQ(got.unusable.size(), 4u);
  const int lines[] = {2, 4, 5, 6};
  for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(got.unusable[i].line, lines[i]) << got.unusable[i].text;
  EXPECT_EQ(got.channels[1].rxHertz, 145500000) << "the usable row between them is kept";
  EXPECT_EQ(got.channels[0].rxHertz, NoEntry.rxHertz) << "an unusable row's channel stays empty";
  EXPECT_EQ(got.channels[2].rxHertz, NoEntry.rxHertz);
  // Counts the rows below the header, usable or not: one taken and four refused.
  EXPECT_EQ(got.rows, 5);
  EXPECT_EQ(got.unusableRows, 4);
}

// A file of nothing but bad rows must not give a note for each of them. The list stops at
// MaxRowNotes, while unusableRows goes on counting to the true total.
TEST(ChirpCsvReading, OnlyTheFirstUnusableRowsAreKeptAndAllCounted) {
  std::string csv = "Location,Frequency\n";
  for (int row = 0; row < 1000; ++row) csv += "x,145.5\n";
  const ChirpImport got = std::get<ChirpImport>(readChirpCsv(csv));
  EXPECT_EQ(got.unusableRows, 1000);
  ASSERT_EQ(got.unusable.size(), MaxRowNotes);
  EXPECT_EQ(got.unusable.back().line, static_cast<int>(MaxRowNotes) + 1);
}

TEST(ChirpCsvReading, TheFirstLocationPicksTheTwentyTaken) {
  std::string csv = "Location,Frequency\n";
  // Locations 0 to 25, each one step of 12.5 kHz above the one before, so a channel's frequency
  // tells which location it came from. Location 0 is 144.3000 and location 25 is 144.6125 MHz; the
  // sum runs from 3000 to 6125 and so always fills the four decimals.
  for (int location = 0; location <= 25; ++location)
    csv += std::to_string(location) + ",144." + std::to_string(3000 + 125 * location) + "\n";
  // A first location f takes f to f + 19. From 0 that leaves 20 to 25 over, six rows of which 20
  // is the lowest; from 1 it leaves 0 and 21 to 25, again six, but now the lowest is 0.
  struct Case {
    int firstLocation;
    int skipped;
    std::optional<int> lowestSkipped;
    // The location expected in channel 1, or -1 where the selection takes no row at all.
    int channel1Location;
    const char* why;
  } const cases[] = {
      {0, 6, 20, 0, "a list numbered from 0: location 0 is channel 1"},
      {1, 6, 0, 1, "the default: location 1 is channel 1"},
      {6, 6, 0, 6, "the last twenty of the list"},
      {26, 26, 0, -1, "none taken"},
  };
  for (const Case& c : cases) {
    const ChirpImport got = imported(csv, {c.firstLocation});
    EXPECT_EQ(got.skippedRows, c.skipped) << c.why;
    EXPECT_EQ(got.lowestSkipped, c.lowestSkipped) << c.why;
    if (c.channel1Location < 0) {
      EXPECT_EQ(got.channels[0].rxHertz, NoEntry.rxHertz) << c.why;
      continue;
    }
    EXPECT_EQ(got.channels[0].rxHertz, 144300000 + 12500 * c.channel1Location) << c.why;
    // Channel 20 holds the location 19 above the first, so both ends of the range are checked.
    EXPECT_EQ(got.channels[19].rxHertz, 144300000 + 12500 * (c.channel1Location + 19)) << c.why;
  }
}

// What a row says that applies to it: its line and part of the text.
struct ExpectedNote {
  int line;
  const char* text;
};

// Compares a list of notes in order and in number, so an extra note fails as surely as a missing
// one. The texts are matched by part. what names the list in the failure message, since
// expectSelection calls this for three of them.
void expectNotes(const std::vector<CsvRowNote>& got, const std::vector<ExpectedNote>& expected, const char* what,
                 const char* why) {
  // A wrong count leaves this function alone; the caller goes on to its next list. Without this
  // check the loop could index past the end of expected.
  ASSERT_EQ(got.size(), expected.size()) << why << ": " << what << (got.empty() ? "" : ": " + got.front().text);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, expected[i].line) << why << ": " << got[i].text;
    EXPECT_NE(got[i].text.find(expected[i].text), std::string::npos) << why << ": " << got[i].text;
  }
}

// The same for the warnings about the file as a whole, which are plain texts without a line.
void expectFileWarnings(const ChirpImport& got, const std::vector<const char*>& expected, const char* why) {
  ASSERT_EQ(got.fileWarnings.size(), expected.size())
      << why << (got.fileWarnings.empty() ? "" : ": " + got.fileWarnings.front());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(got.fileWarnings[i].find(expected[i]), std::string::npos) << why << ": " << got.fileWarnings[i];
}

// One reading with its whole expected result. Whatever a case leaves empty is checked to be empty,
// so it need list just what it is about and still catches a stray warning or channel.
struct SelectionCase {
  std::string rows;
  // Left as {}, the locations 1 to 20 are taken. The first value is the first location, the second
  // packs the usable rows, and the third has unusable rows skipped.
  ChirpSelection selection;
  std::map<int, int> channels;  // channel: receive MHz times 10000; the others empty
  // What the reader warns of, the rows it refuses, and what a channel loses because the radio's
  // image has no place for it.
  std::vector<ExpectedNote> warnings, unusable, losses;
  std::vector<const char*> fileWarnings;
  const char* noChannel;  // part of the reason, when no row gives a channel
  const char* why;
};

// Reads one case and checks each part of the result against it. The refused rows are expected
// results here, so it cannot go through imported(), which would fail on them.
void expectSelection(const SelectionCase& c) {
  // With no Duplex column, each row sends where it receives. A row may stop after its frequency:
  // "3,145.6" leaves both tone columns without a value.
  const auto result = readChirpCsv("Location,Frequency,Tone,rToneFreq\n" + c.rows, c.selection);
  const auto* got = std::get_if<ChirpImport>(&result);
  // Refused rows still come with an import; a null pointer means the file itself was refused, and
  // the case ends here.
  ASSERT_NE(got, nullptr) << c.why;
  for (int k = 1; k <= ChannelCount; ++k) {
    const auto expected = c.channels.find(k);
    // 1455000 stands for 145.5000 MHz, and times 100 gives 145500000 Hz. A channel missing from
    // the map is expected to be empty.
    const std::optional<int> rx = expected == c.channels.end() ? std::nullopt : std::optional(expected->second * 100);
    // All channels are looked at, so a row that lands in a wrong one fails twice: where it is and
    // where it is not.
    EXPECT_EQ(got->channels[static_cast<std::size_t>(k - 1)].rxHertz, rx) << c.why << ": channel " << k;
  }
  expectNotes(got->warnings, c.warnings, "warnings", c.why);
  expectNotes(got->unusable, c.unusable, "unusable rows", c.why);
  expectNotes(got->losses, c.losses, "losses", c.why);
  expectFileWarnings(*got, c.fileWarnings, c.why);
  // Without an expected reason the text has to be empty, so a reading that does give channels
  // cannot also claim there are none.
  if (c.noChannel)
    EXPECT_NE(got->noChannelReason.find(c.noChannel), std::string::npos) << c.why << ": " << got->noChannelReason;
  else EXPECT_EQ(got->noChannelReason, "") << c.why;
}

TEST(ChirpCsvReading, LocationsAreReadAsChirpReadsThem) {
  // clang-format off
  const SelectionCase cases[] = {
      {"3,145.6\n3,145.5\n", {}, {{3, 1455000}}, {{3, "location 3 is also on line 2: the last row of a location stands"}},
       {}, {}, {}, nullptr, "a location given twice: the last row stands, the earlier line named"},
      {"3,145.5\n3,430.0\n", {}, {{3, 1455000}},
       {{3, "location 3 is given again here, but the frequency 430.0 MHz is not a channel of this radio"}}, {}, {}, {},
       nullptr, "a later row that cannot be a channel leaves the earlier one"},
      {"3,145.5\n3,430.0\n", {}, {{3, 1455000}}, {{3, "; its row on line 2 stands"}}, {}, {}, {}, nullptr,
       "the warning names the line that stands too"},
      {"1,145.6\n2,145.5\n1,\n", {}, {{1, 1456000}, {2, 1455000}},
       {{4, "location 1 is given again here, but with no frequency, which CHIRP stores as no memory; its row on line 2 "
            "stands"}},
       {}, {}, {}, nullptr, "a later row with no frequency is no memory CHIRP stores: the earlier one stands"},
      {"3,145.6\n3,\n3,430.0\n3,145.5\n3,\n", {}, {{3, 1455000}},
       {{5, "location 3 is also on lines 2, 3 and 4: the last row"}, {6, "its row on line 5 stands"}}, {}, {}, {},
       nullptr, "the last row that can be a channel stands, wherever it is among the others"},
      {"3,\n3,145.5\n", {}, {{3, 1455000}}, {{3, "location 3 is also on line 2"}}, {}, {}, {}, nullptr,
       "a row that can be a channel after one with no frequency"},
      {"3,430.0\n3,431.0\n", {}, {}, {{3, "location 3 is also on line 2"}}, {{3, "431.0 MHz is not a channel"}}, {}, {},
       "no row at locations 1 to 20", "no row of the location can be a channel: the last one stands, and is refused"},
      {"3,145.6\n3,145.5\n3,145.4\n3,145.3\n3,145.2\n3,145.1\n", {}, {{3, 1451000}},
       {{7, "location 3 is also on lines 2, 3, 4 and 2 more"}}, {}, {}, {}, nullptr,
       "given six times: one warning, the first earlier lines named"},
      {"3,145.6\n3,145.5\n3,145.4\n", {}, {{3, 1454000}}, {{4, "location 3 is also on lines 2 and 3:"}}, {}, {}, {},
       nullptr, "given three times"},
      {"1,145.6\n2,\n", {}, {{1, 1456000}}, {{3, "location 2 has no frequency, so it is no memory, as CHIRP reads it: "
                                                  "channel 2 stays empty"}},
       {}, {}, {}, nullptr, "an empty frequency is no memory, not a refused file"},
      {"2,145.6,Tone,88.5\n2, ,Tone,88.5\n", {}, {{2, 1456000}}, {{3, "location 2 is given again here, but with no frequency"}},
       {}, {{2, "channel 2 (location 2) gets its frequencies only: tone mode Tone 88.5 Hz"}}, {}, nullptr,
       "a row blanked out later leaves the memory, and its tone to lose"},
      {"0000000001,145.6\n02,145.5\n", {}, {{1, 1456000}, {2, 1455000}}, {}, {}, {}, {}, nullptr,
       "leading zeros are the number they spell"},
      {"0000000003,145.6\n3,145.5\n", {}, {{3, 1455000}}, {{3, "location 3 is also on line 2"}}, {}, {}, {}, nullptr,
       "003 and 3 are one location"},
      {"10019,145.6\n", {{10000}}, {}, {}, {{2, "Location \"10019\" is beyond 9999"}}, {}, {},
       "no row at locations 10000 to 10019", "beyond 9999 even where the locations taken reach it"},
      {"0,145.6\n1,145.5\n", {}, {{1, 1455000}}, {}, {}, {},
       {"1 row with a location outside 1 to 20 skipped",
        "the list has a location 0 and is read from location 1; a list that numbers its memories from 0 takes "
        "--first-location 0"},
       nullptr, "a list numbered from 0 read from 1 is told, even with its other rows taken"},
      {"0,430.0\n1,145.5\n", {}, {{1, 1455000}}, {}, {}, {}, {"1 row", "--first-location 0"}, nullptr,
       "a location 0 that is no channel still tells of numbering from 0"},
      {"0,145.6\n1,145.5\n", {{0}}, {{1, 1456000}, {2, 1455000}}, {}, {}, {}, {}, nullptr, "read from 0: no hint"},
      {"1,145.5\n61,145.6\n62,145.7\n180,145.8\n181,430.0\n", {}, {{1, 1455000}}, {}, {}, {},
       {"4 rows with a location outside 1 to 20 skipped, 3 of them usable, at locations 61 to 180: --first-location 61 "
        "takes from the first of them, --pack the usable rows in the order of their locations"},
       nullptr, "usable rows far out are counted once, found, and the way to take them given"},
      {"1,145.5\n61,145.6\n", {}, {{1, 1455000}}, {}, {}, {}, {"1 usable row with a location outside 1 to 20 skipped, at location 61:"},
       nullptr, "one usable row far out"},
      {"1,145.5\n61,430.0\n62,\n", {}, {{1, 1455000}}, {}, {}, {}, {"2 rows with a location outside 1 to 20 skipped"},
       nullptr, "rows far out that are no channel give no hint"},
      {"1,430.0\n30,145.5\n31,145.6\n", {}, {}, {}, {{2, "430.0"}}, {}, {"2 usable rows"},
       "no row at locations 1 to 20 can be a channel; --first-location 30 takes from the first usable one",
       "no row taken is usable: the reason names the first location that takes the list as it is"},
      {"1,430.0\n30,145.5\n31,431.0\n60,145.6\n", {}, {}, {}, {{2, "430.0"}}, {},
       {"3 rows with a location outside 1 to 20 skipped, 2 of them usable, at locations 30 to 60:"},
       "no row at locations 1 to 20 can be a channel; --pack takes its 2 usable rows, at locations 30 to 60, in the "
       "order of their locations",
       "from the first usable location a row would refuse the list again: --pack takes it"},
      {"1,430.0\n30,145.5\n31,431.0\n60,145.6\n", {std::nullopt, false, true}, {}, {}, {{2, "430.0"}}, {},
       {"3 rows"}, "--first-location 30 takes from the first usable one",
       "with unusable rows skipped, the first usable location takes the list"},
  };
  // clang-format on
  for (const SelectionCase& c : cases) expectSelection(c);
}

// Packing gives channels to usable memories in order of location and leaves no gap for the rest.
// In the first case 5 is refused and 9 has no frequency, so 7 and 12 become channels 1 and 2. With
// a first location as well, lower rows are skipped, and the range runs on to 9999 and not just
// over twenty locations.
TEST(ChirpCsvReading, PackedTheUsableMemoriesBecomeTheChannelsInTurn) {
  // Twenty-five usable rows at locations 100 to 124, rising by 12.5 kHz from 144.3000 MHz: five
  // more than the radio has channels.
  std::string many;
  for (int location = 100; location < 125; ++location)
    many += std::to_string(location) + ",144." + std::to_string(3000 + 125 * (location - 100)) + "\n";
  std::map<int, int> first20, from110;
  // Channel k comes from location 99 + k, which is k - 1 steps above 144.3 MHz; locations 120 to
  // 124 are left over.
  for (int k = 1; k <= 20; ++k) first20[k] = 1443000 + 125 * (k - 1);
  // Location 110 is ten steps up, so channel k is k + 9 steps above 144.3 MHz. Just 110 to 124
  // remain, fifteen rows, and the ten below are skipped.
  for (int k = 1; k <= 15; ++k) from110[k] = 1443000 + 125 * (k + 9);
  // clang-format off
  const SelectionCase cases[] = {
      {"5,430.0\n7,145.6\n9,\n12,145.5,TSQL,88.5\n12,145.5,Tone,88.5\n", {std::nullopt, true},
       {{1, 1456000}, {2, 1455000}},
       {{4, "location 9 has no frequency, so it is no memory, as CHIRP reads it: it is left out"},
        {6, "location 12 is also on line 5"}},
       {{2, "430.0 MHz is not a channel"}},
       {{6, "channel 2 (location 12) gets its frequencies only: tone mode Tone 88.5 Hz"}}, {}, nullptr,
       "the unusable rows left out, the usable ones close up, each named with its location"},
      {"0,145.6\n1,145.5\n", {std::nullopt, true}, {{1, 1456000}, {2, 1455000}}, {}, {}, {}, {}, nullptr,
       "packed, location 0 is taken like any other, and needs no hint"},
      {"5,145.6\n5,\n6,145.5\n6,430.0\n", {std::nullopt, true}, {{1, 1456000}, {2, 1455000}},
       {{3, "location 5 is given again here, but with no frequency"}, {5, "location 6 is given again here, but the "
                                                                         "frequency 430.0 MHz"}},
       {}, {}, {}, nullptr, "packed, a later row that cannot be a channel leaves the earlier one too"},
      {many, {std::nullopt, true}, first20, {}, {}, {},
       {"5 usable rows with a location outside 100 to 119 skipped, at locations 120 to 124: the radio has 20 channels; "
        "--first-location 120 with --pack takes from the first of them"},
       nullptr, "more usable rows than channels: the first twenty, and where the rest are"},
      {many, {110, true}, from110, {}, {}, {}, {"10 rows with a location outside 110 to 9999 skipped"}, nullptr,
       "packed from a first location"},
      {"5,430.0\n7,\n", {std::nullopt, true}, {}, {{3, "left out"}}, {{2, "430.0"}}, {}, {}, "no row can be a channel",
       "nothing usable"},
      {"5,145.5\n", {6, true}, {}, {}, {}, {}, {"1 row with a location outside 6 to 9999 skipped"},
       "none of its 1 row is at a location from 6 on", "nothing from the first location on"},
      {"x,145.5\n5,145.6\n", {6, true}, {}, {}, {{2, "is not a whole number"}}, {},
       {"1 row with a location outside 6 to 9999 skipped"}, "no row from location 6 on can be a channel",
       "one row refused and one skipped: not \"none of its rows is at a location\", which is said only when so"},
  };
  // clang-format on
  for (const SelectionCase& c : cases) expectSelection(c);
}

// Which tone is named depends on the tone mode: Tone takes rToneFreq, TSQL and TSQL-R take
// cToneFreq, DTCS its code and Cross its CrossMode. With no tone mode these columns are ignored,
// whatever they hold. Text from the file is quoted and its control bytes escaped where it is not a
// plain value; the CR inside a quoted tone is expected as byte 0A, the form in which the reader
// passes on a line end.
TEST(ChirpCsvReading, WhatTheEpromCannotHoldIsNamedPerChannel) {
  const std::string header = "Location,Name,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,CrossMode,Mode\n";
  struct Case {
    const char* row;
    const char* lost;  // none: nothing to say
    const char* why;
  } const cases[] = {
      {"1,a,145.6,Tone,94.8,88.5,023,Tone->Tone,FM",
       "channel 1 (location 1) gets its frequencies only: tone mode Tone "
       "94.8 Hz cannot be stored",
       "a repeater's access tone"},
      {"1,a,145.6,TSQL,94.8,77.0,023,Tone->Tone,FM", "tone mode TSQL 77.0 Hz", "tone squelch: the cToneFreq"},
      {"1,a,145.6,TSQL-R,94.8,77.0,023,Tone->Tone,FM", "tone mode TSQL-R 77.0 Hz",
       "reverse tone squelch names its tone as tone squelch does"},
      {"1,a,145.6,DTCS,88.5,88.5,754,Tone->Tone,FM", "tone mode DTCS code 754", "a digital code"},
      {"1,a,145.6,Cross,88.5,88.5,023,Tone->DTCS,FM", "tone mode Cross Tone->DTCS", "cross tones"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,AM", "mode AM cannot be stored", "AM"},
      {"1,a,145.6,Tone,94.8,88.5,023,Tone->Tone,DV", "tone mode Tone 94.8 Hz and mode DV", "both in one warning"},
      {"1,a,145.6,,94.8,88.5,023,Tone->DTCS,NFM", nullptr, "no tone mode: the tone columns are CHIRP's defaults"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,", nullptr, "no mode given: FM"},
      {"1,PI3UTR,145.6,,88.5,88.5,023,Tone->Tone,FM", nullptr, "a name needs no warning"},
      {"1,a,145.6,\"\x1B[2J\",88.5,88.5,023,Tone->Tone,FM", "tone mode \"\\x1B[2J\" cannot be stored",
       "a tone mode CHIRP never writes is quoted, its control bytes escaped"},
      {"1,a,145.6,Tone,\"9\r4.8\",88.5,023,Tone->Tone,FM", "tone mode Tone \"9\\x0A4.8\" Hz",
       "a tone that is no number, holding a line end"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,\"AM, wide\"", "mode \"AM, wide\" cannot be stored", "a mode with a blank"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,fm", nullptr, "FM in lower case is this radio's FM"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,Nfm", nullptr, "and so is NFM in any case"},
      {"1,a,145.6,,88.5,88.5,023,Tone->Tone,am", "mode am cannot be stored", "another mode in lower case"},
      {"1,a,145.6,TSQL,88.5,,023,Tone->Tone,FM", "tone mode TSQL cannot be stored",
       "an empty tone is no empty quotes: the tone mode alone"},
  };
  for (const Case& c : cases) {
    // A loss does not make a row unusable: imported() would fail if it were refused.
    const ChirpImport got = imported(header + c.row + "\n");
    if (!c.lost) {
      // The text after the check is built only when it fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(got.losses.empty()) << c.why << ": " << got.losses.front().text;
      continue;
    }
    // One note for the row even when both its tone and its mode are lost, as in the case with DV.
    ASSERT_EQ(got.losses.size(), 1u) << c.why;
    EXPECT_EQ(got.losses[0].line, 2) << c.why;
    EXPECT_NE(got.losses[0].text.find(c.lost), std::string::npos) << c.why << ": " << got.losses[0].text;
  }
}

// The tone CHIRP stores where a list has only one of the two tone columns
// (both tones from it) or neither (its default, 88.5 Hz).
TEST(ChirpCsvReading, TonesAreTheOnesChirpStores) {
  // A column that is there but empty is not the same as one that is missing. In the last case
  // cToneFreq is empty, and the tone is taken neither from rToneFreq nor from the default; the
  // warning names the mode alone.
  struct Case {
    const char* csv;
    const char* lost;
    const char* why;
  } const cases[] = {
      {"Location,Frequency,Tone,rToneFreq\n1,145.6,TSQL,77.0\n", "tone mode TSQL 77.0 Hz",
       "tone squelch in a list with only an rToneFreq column"},
      {"Location,Frequency,Tone,cToneFreq\n1,145.6,Tone,77.0\n", "tone mode Tone 77.0 Hz",
       "an access tone in a list with only a cToneFreq column"},
      {"Location,Frequency,Tone\n1,145.6,Tone\n", "tone mode Tone 88.5 Hz", "no tone column: CHIRP's default"},
      {"Location,Frequency,Tone\n1,145.6,DTCS\n", "tone mode DTCS code 023", "no DtcsCode column: CHIRP's default"},
      {"Location,Frequency,Tone\n1,145.6,Cross\n", "tone mode Cross Tone->Tone", "no CrossMode column"},
      {"Location,Frequency,Tone,rToneFreq,cToneFreq\n1,145.6,TSQL,88.5,\n", "tone mode TSQL cannot be stored",
       "an empty cToneFreq: the tone mode alone"},
  };
  for (const Case& c : cases) {
    const ChirpImport got = imported(c.csv);
    ASSERT_EQ(got.losses.size(), 1u) << c.why;
    EXPECT_NE(got.losses[0].text.find(c.lost), std::string::npos) << c.why << ": " << got.losses[0].text;
    // A value that is missing must not appear in the message as a pair of empty quotes.
    EXPECT_EQ(got.losses[0].text.find("\"\""), std::string::npos) << c.why << ": " << got.losses[0].text;
  }
}

// A row read as CHIRP reads it where a reader might think otherwise is
// warned on its line.
TEST(ChirpCsvReading, ReadingsAsChirpReadsThemAreWarned) {
  // Such a reading leaves the row usable. The plus sign and the simplex row show the limits: no
  // warning where the result is what anyone would expect.
  struct Case {
    const char* csv;
    const char* warning;  // none: no warning
    const char* why;
  } const cases[] = {
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,-0.600000\n",
       "Offset -0.600000 is read as CHIRP reads it, 0.6000 MHz: CHIRP drops the sign of an offset below 1 MHz",
       "a sign CHIRP drops"},
      {"Location,Frequency,Duplex,Offset\n1,145.6,-,-1.600000\n",
       "Offset -1.600000 is read as CHIRP reads it, -0.4000 MHz: CHIRP gives the sign to the whole MHz only",
       "a sign CHIRP keeps for the whole MHz"},
      {"Location,Frequency,Duplex\n1,145.6,-\n",
       "Duplex - in a list without an Offset column is read as CHIRP reads it, with its default offset of 0.6000 MHz",
       "the default offset"},
      {"Location,Frequency,Duplex,Offset\n1,145.0,+,+0.6\n", nullptr, "a plus sign changes nothing"},
      {"Location,Frequency,Duplex\n1,145.6,\n", nullptr, "simplex needs no offset"},
  };
  for (const Case& c : cases) {
    const ChirpImport got = imported(c.csv);
    if (!c.warning) {
      EXPECT_TRUE(got.warnings.empty()) << c.why << ": " << got.warnings.front().text;
      continue;
    }
    ASSERT_EQ(got.warnings.size(), 1u) << c.why;
    // The one row stands right below the header.
    EXPECT_EQ(got.warnings[0].line, 2) << c.why;
    // Compared in full, unlike the losses, because the numbers CHIRP arrives at are the point of
    // the message: -1 + 0.6 is shown as -0.4000 MHz.
    EXPECT_EQ(got.warnings[0].text, c.warning) << c.why;
  }
}

// The header decides alone, so a file without a single row is still an export. Where both columns
// are missing, Frequency is the one named. Comment lines before the header are passed over, but an
// empty line there is taken as the header and refused.
TEST(ChirpCsv, SaysWhyAFileIsNoExport) {
  struct Case {
    std::string text;
    const char* why;  // none: an export
  } const cases[] = {
      {"Location,Name,Frequency\r\n", nullptr},
      {"Location;Frequency\r", nullptr},
      {"# comment\nLocation,Frequency\n", nullptr},
      {"Locatie;Naam;Frequentie\n1;x;145,6\n", "its first line names no column Frequency"},
      {"Locatie;Naam;Frequency\n1;x;145,6\n", "its first line names no column Location"},
      {"Location,Name\n", "its first line names no column Frequency"},
      {"", "its first line is empty"},
      {"\nLocation,Frequency\n", "its first line is empty"},
      {"\"Location,Frequency\n", "its first line opens a quote that it does not close"},
      {std::string(63, '\xFF'), "its first line names no column Frequency"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> why = whyNotChirpCsv(c.text);
    // No reason is an empty optional on one side and a null pointer on the other. Both become the
    // same words, so that they can be compared and no null pointer is read as a string.
    EXPECT_EQ(why.value_or("(an export)"), c.why ? c.why : "(an export)") << c.text;
  }
}

// Cuts at every comma and knows nothing of quotes, so it fits only lines whose fields hold no
// comma of their own.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline gives nothing after a final comma: "a,b," would come out as two fields, not three, and
  // a row whose last column is empty would seem one column short.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The shift is transmit minus receive. Channel 1 has 145.0 - 145.6 = -0.6, written as "-" and
// 0.600000; channel 4 has the same shift upwards. Channel 3 has +1.6, which is written as a split
// with the transmit frequency itself in Offset.
TEST(ChirpCsvWriting, ChirpsHeaderAndOneRowPerChannel) {
  ChannelFrequencyTable channels;
  channels[0] = {145000000, 145600000};
  channels[1] = {145500000, 145500000};
  channels[2] = {146400000, 144800000};  // 1.6 MHz up: no usual shift
  channels[3] = {145600000, 145000000};  // 0.6 MHz up
  const std::string csv = writeChirpCsv(channels);
  std::vector<std::string> lines;
  // Only a CR LF ends a line here. A last row without one would not be collected, so the count of
  // five also checks that the last line is closed.
  for (std::size_t start = 0, end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(csv.substr(start, end - start));
  ASSERT_EQ(lines.size(), 5u) << csv;  // header and four rows; channels without frequencies have none
  EXPECT_EQ(lines[0], ChirpHeader);
  struct Row {
    const char* start;
    const char* why;
  } const rows[] = {
      {"1,,145.600000,-,0.600000,", "a repeater: listen on the output, send 0.6 MHz lower"},
      {"2,,145.500000,,0.000000,", "simplex"},
      {"3,,144.800000,split,146.400000,", "an unusual shift is a split"},
      {"4,,145.000000,+,0.600000,", "a reverse repeater channel"},
  };
  // lines[0] is the header, so row i stands at i + 1.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_TRUE(lines[i + 1].starts_with(rows[i].start)) << rows[i].why << ": " << lines[i + 1];
    // The same number of fields as in the header, so that no value has moved under another
    // column's name.
    EXPECT_EQ(fieldsOf(lines[i + 1]).size(), fieldsOf(ChirpHeader).size()) << lines[i + 1];
  }
  // Tones off, CHIRP's defaults in their columns, the raster as the step.
  EXPECT_EQ(fieldsOf(lines[1])[5], "");
  // The numbers are places in ChirpHeader counted from 0: 6 is rToneFreq, 12 is Mode and 13 is
  // TStep.
  EXPECT_EQ(fieldsOf(lines[1])[6], "88.5");
  EXPECT_EQ(fieldsOf(lines[1])[12], "FM");
  EXPECT_EQ(fieldsOf(lines[1])[13], "12.50");
}

// CHIRP's reader converts these columns and refuses the row (or, for the
// frequency, takes it as an empty memory) when one is empty or out of its
// lists; current CHIRP says "No channels found" when every row is refused.
TEST(ChirpCsvWriting, EveryColumnChirpsReaderNeedsHasAValueItTakes) {
  // A single channel, so the text is the header and one row.
  ChannelFrequencyTable channels;
  channels[0] = {145000000, 145600000};
  const std::string csv = writeChirpCsv(channels);
  // What lies between the first and the last CR LF. The start skips the two characters of the
  // first, and the length leaves them out again: with a header of h and a row of r characters, it
  // is (h + 2 + r) - h - 2 = r.
  const std::string row = csv.substr(csv.find("\r\n") + 2, csv.rfind("\r\n") - csv.find("\r\n") - 2);
  const std::vector<std::string> names = fieldsOf(ChirpHeader);
  const std::vector<std::string> fields = fieldsOf(row);
  // A column is looked up in the header and its value read at the same place in the row, which
  // needs both to have equally many fields.
  ASSERT_EQ(fields.size(), names.size()) << row;
  struct Needed {
    const char* column;
    std::vector<std::string> taken;  // empty: any value that is not empty
    const char* why;
  } const needed[] = {
      {"Location", {"1"}, "a whole number: the memory's number"},
      {"Frequency", {"145.600000"}, "an empty one is no memory at all"},
      {"Offset", {"0.600000"}, "read as a frequency"},
      {"rToneFreq", {"88.5"}, "read as a decimal number, and a tone CHIRP knows"},
      {"cToneFreq", {"88.5"}, "read as a decimal number, and a tone CHIRP knows"},
      {"DtcsCode", {"023"}, "one of CHIRP's DTCS codes"},
      {"DtcsPolarity", {"NN", "NR", "RN", "RR"}, "one of four"},
      {"RxDtcsCode", {"023"}, "one of CHIRP's DTCS codes"},
      {"CrossMode", {"Tone->Tone"}, "one of CHIRP's cross modes"},
      {"Mode", {"FM", "NFM"}, "one of CHIRP's modes, and one this radio has"},
      {"TStep", {"12.50"}, "a tuning step CHIRP knows: this radio's raster"},
      {"Power", {"50W"}, "an empty power is refused as \"Invalid power specification\"; 50 W is CHIRP's default"},
  };
  for (const Needed& column : needed) {
    const auto at = std::find(names.begin(), names.end(), column.column);
    // A name the header lacks would give a place past the end of the fields, so the test stops
    // here.
    ASSERT_NE(at, names.end()) << column.column;
    const std::string& value = fields[static_cast<std::size_t>(at - names.begin())];
    EXPECT_NE(std::find(column.taken.begin(), column.taken.end(), value), column.taken.end())
        << column.column << " is \"" << value << "\": " << column.why;
  }
}

// The number in the first column is the first location plus the channel's index, so from 100 the
// twenty channels are 100 to 119. Channels 1 and 20 are filled to show both ends.
TEST(ChirpCsvWriting, TheFirstLocationNumbersTheRows) {
  ChannelFrequencyTable channels;
  channels[0] = {145500000, 145500000};
  channels[19] = {145500000, 145500000};
  struct Case {
    int firstLocation;
    const char* first;
    const char* last;
  } const cases[] = {{0, "\r\n0,,", "\r\n19,,"}, {1, "\r\n1,,", "\r\n20,,"}, {100, "\r\n100,,", "\r\n119,,"}};
  for (const Case& c : cases) {
    const std::string csv = writeChirpCsv(channels, c.firstLocation);
    EXPECT_NE(csv.find(c.first), std::string::npos) << csv;
    EXPECT_NE(csv.find(c.last), std::string::npos) << csv;
    // The list has to be read from the location it was written from; read from 1, location 119
    // would be outside the twenty taken and channel 20 would stay empty.
    const ChirpImport back = imported(csv, {c.firstLocation});
    EXPECT_EQ(back.channels[19].rxHertz, 145500000) << c.firstLocation;
  }
}

TEST(ChirpCsv, WrittenChannelsReadBackTheSame) {
  ChannelFrequencyTable channels;
  // Transmit climbs by ten raster steps and receive falls by nine, so all forty frequencies are
  // channels of the radio and no two rows are alike. Channel 1 sends 2.4875 MHz below its receive
  // frequency, channel 14 exactly 0.6 MHz above it (145.925 and 145.325), and channel 20 further
  // above still, so shifts both ways make the round trip.
  for (int k = 0; k < ChannelCount; ++k)
    channels[static_cast<std::size_t>(k)] = {144300000 + 125000 * k, 146787500 - 112500 * k};
  const ChirpImport back = imported(writeChirpCsv(channels));
  // Writing and reading both start from location 1 unless told otherwise, so all twenty rows are
  // taken again.
  EXPECT_EQ(back.skippedRows, 0);
  for (int k = 0; k < ChannelCount; ++k) {
    EXPECT_EQ(back.channels[static_cast<std::size_t>(k)].txHertz, channels[static_cast<std::size_t>(k)].txHertz);
    EXPECT_EQ(back.channels[static_cast<std::size_t>(k)].rxHertz, channels[static_cast<std::size_t>(k)].rxHertz);
  }
}

// A first look at a file to choose how to read it: the header must name both Location and
// Frequency, while their order, quotes round them and a byte-order mark make no difference.
TEST(ChirpCsv, TellsAnExportFromAnImage) {
  EXPECT_TRUE(looksLikeChirpCsv("Location,Name,Frequency\r\n"));
  // The escape ends at the L because that is no hexadecimal digit; a text beginning with F here
  // would be drawn into it.
  EXPECT_TRUE(looksLikeChirpCsv("\xEF\xBB\xBFLocation,Frequency\n"));
  EXPECT_TRUE(looksLikeChirpCsv("\"Location\",\"Frequency\"\n"));
  // An erased EPROM reads as FF in every byte, so an image can look like this from its first byte
  // on.
  EXPECT_FALSE(looksLikeChirpCsv(std::string(4096, '\xFF')));
  EXPECT_TRUE(looksLikeChirpCsv("Frequency,Location\n"));  // a spreadsheet may move the columns
  EXPECT_FALSE(looksLikeChirpCsv("Location,Name\n"));      // no frequencies, no channel list
}

}  // namespace
}  // namespace kavolt
