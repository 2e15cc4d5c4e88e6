#include "plan/chirp_csv.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kavolt {
namespace {

constexpr const char* ChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

ChirpImport imported(const std::string& text) {
  const auto result = readChirpCsv(text);
  if (const auto* error = std::get_if<ChirpImportError>(&result))
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
  return std::get_if<ChirpImport>(&result) ? std::get<ChirpImport>(result) : ChirpImport{};
}

const ChannelFrequencies NoEntry{};

TEST(ChirpCsvReading, AnExportAsChirpWritesIt) {
  const std::string csv =
      std::string(ChirpHeader) + "\r\n" +
      "1,PI3UTR,145.600000,-,0.600000,Tone,94.8,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,Utrecht,,,,\r\n"
      "2,SIMPLEX,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "4,UP,144.800000,+,1.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "5,SPLIT,146.000000,split,144.925000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "25,FAR,145.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
      "0,ZERO,145.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n";
  const ChirpImport got = imported(csv);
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

TEST(ChirpCsvReading, ColumnsAreFoundByName) {
  struct Case {
    std::string csv;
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
  };
  for (const Case& c : cases) {
    const ChirpImport got = imported(c.csv);
    EXPECT_EQ(got.channels[0].txHertz, c.tx) << c.why;
    EXPECT_EQ(got.channels[0].rxHertz, c.rx) << c.why;
  }
}

TEST(ChirpCsvReading, RowsTheRadioCannotHoldAreRefusedWithTheirLine) {
  const std::string header = "Location,Frequency,Duplex,Offset\n";
  struct Case {
    std::string rows;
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
      {"1,,,0\n", 2, "Frequency \"\" is not a number of MHz", "no frequency"},
      {"1,-145.6,,0\n", 2, "Frequency \"-145.6\" is not a number of MHz", "a sign"},
      {"1,145.6000001,,0\n", 2, "is not a number of MHz", "a fraction of a hertz"},
      {"1,145.6,-,0.6 MHz\n", 2, "Offset \"0.6 MHz\" is not a number of MHz", "a unit in the offset"},
      {"one,145.6,,0\n", 2, "Location \"one\" is not a whole number", "a location that is no number"},
      {"3,145.6,,0\n3,145.5,,0\n", 3, "location 3 is given twice (first on line 2)", "two rows for one channel"},
      {"1,\"145.6,,0\n", 2, "a quoted field is not closed", "a quote left open"},
  };
  for (const Case& c : cases) {
    const auto result = readChirpCsv(header + c.rows);
    const auto* error = std::get_if<ChirpImportError>(&result);
    ASSERT_NE(error, nullptr) << c.why;
    EXPECT_EQ(error->line, c.line) << c.why;
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.why << ": " << error->reason;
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
    ASSERT_NE(error, nullptr) << c.csv;
    EXPECT_EQ(error->line, 1);
    EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
  }
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

TEST(ChirpCsvWriting, ChirpsHeaderAndOneRowPerChannel) {
  ChannelFrequencyTable channels;
  channels[0] = {145000000, 145600000};
  channels[1] = {145500000, 145500000};
  channels[2] = {146400000, 144800000};  // 1.6 MHz up: no usual shift
  channels[3] = {145600000, 145000000};  // 0.6 MHz up
  const std::string csv = writeChirpCsv(channels);
  std::vector<std::string> lines;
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
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_TRUE(lines[i + 1].starts_with(rows[i].start)) << rows[i].why << ": " << lines[i + 1];
    EXPECT_EQ(fieldsOf(lines[i + 1]).size(), fieldsOf(ChirpHeader).size()) << lines[i + 1];
  }
  // Tones off, CHIRP's defaults in their columns, the raster as the step.
  EXPECT_EQ(fieldsOf(lines[1])[5], "");
  EXPECT_EQ(fieldsOf(lines[1])[6], "88.5");
  EXPECT_EQ(fieldsOf(lines[1])[12], "FM");
  EXPECT_EQ(fieldsOf(lines[1])[13], "12.50");
}

TEST(ChirpCsv, WrittenChannelsReadBackTheSame) {
  ChannelFrequencyTable channels;
  for (int k = 0; k < ChannelCount; ++k)
    channels[static_cast<std::size_t>(k)] = {144300000 + 125000 * k, 146787500 - 112500 * k};
  const ChirpImport back = imported(writeChirpCsv(channels));
  EXPECT_EQ(back.skippedRows, 0);
  for (int k = 0; k < ChannelCount; ++k) {
    EXPECT_EQ(back.channels[static_cast<std::size_t>(k)].txHertz, channels[static_cast<std::size_t>(k)].txHertz);
    EXPECT_EQ(back.channels[static_cast<std::size_t>(k)].rxHertz, channels[static_cast<std::size_t>(k)].rxHertz);
  }
}

TEST(ChirpCsv, TellsAnExportFromAnImage) {
  EXPECT_TRUE(looksLikeChirpCsv("Location,Name,Frequency\r\n"));
  EXPECT_TRUE(looksLikeChirpCsv("\xEF\xBB\xBFLocation,Frequency\n"));
  EXPECT_TRUE(looksLikeChirpCsv("\"Location\",\"Frequency\"\n"));
  EXPECT_FALSE(looksLikeChirpCsv(std::string(4096, '\xFF')));
  EXPECT_TRUE(looksLikeChirpCsv("Frequency,Location\n"));  // a spreadsheet may move the columns
  EXPECT_FALSE(looksLikeChirpCsv("Location,Name\n"));      // no frequencies, no channel list
}

}  // namespace
}  // namespace kavolt
