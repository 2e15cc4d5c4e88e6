// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings as a viewer and a printer get them: --wiring and --card
// parse as XML (xmllint), render (rsvg-convert) without a word, and hold
// nothing that reaches outside the file; the card holds every channel as
// --read shows it, of every form of input that --read takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/command_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr int RxAddress[20] = {128,  64,   32,   16,   8,    4,    2,    1,    256,  512,
                               2176, 2112, 2080, 2064, 2056, 2052, 2050, 2049, 2304, 2560};

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Channel 1 a repeater, 2 simplex, 3 reversed, 20 unprogrammed, the rest
// empty; `stamp` the six bytes of the call sign.
std::string sampleImage(const std::string& stamp = "PA0XXX") {
  std::string image(4096, '\xFF');
  for (const int rx : RxAddress) image[static_cast<std::size_t>(rx)] = image[static_cast<std::size_t>(rx + 1024)] = 9;
  const auto set = [&](int k, int tx, int rx) {
    image[static_cast<std::size_t>(RxAddress[k - 1] + 1024)] = static_cast<char>(tx);
    image[static_cast<std::size_t>(RxAddress[k - 1])] = static_cast<char>(rx);
  };
  set(1, 56, 132);
  set(2, 96, 96);
  set(3, 133, 57);
  set(20, 255, 255);
  image.replace(4089, 6, stamp);
  return image;
}

// The file parses and renders, and neither tool says a word about it.
void expectViewable(const fs::path& directory, const std::string& svg) {
  writeFile(directory / "drawing.svg", svg);
  const CommandRun parsed = runShell("xmllint --noout drawing.svg", directory);
  EXPECT_EQ(parsed.status, exitedWith(0)) << parsed.errors;
  EXPECT_EQ(parsed.errors, "");
  const CommandRun rendered = runShell("rsvg-convert -o drawing.png drawing.svg", directory);
  EXPECT_EQ(rendered.status, exitedWith(0)) << rendered.errors;
  EXPECT_EQ(rendered.errors, "");
  EXPECT_GT(fs::file_size(directory / "drawing.png"), 1000u);
  // Plain shapes and text: nothing that runs or is fetched.
  for (const char* outside : {"<script", "href", "url(", "@import", "<image", "<foreignObject", "<style", " on"})
    EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
}

// The texts of the <text> elements, as written (escaped), in order.
std::vector<std::string> svgTexts(const std::string& svg) {
  static const std::regex Text(R"(<text [^>]*>([^<]*)</text>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), Text); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

TEST(WiringDrawingE2e, IsAViewableDrawingOnStandardOutput) {
  TemporaryDirectory directory;
  const CommandRun run = runKavolt({"--wiring"}, directory.path());
  ASSERT_EQ(run.status, exitedWith(0));
  EXPECT_EQ(run.errors, "");
  expectViewable(directory.path(), run.out);
  const std::vector<std::string> texts = svgTexts(run.out);
  for (const char* label : {"Grote voet", "Kleine voet", "A7 = K1", "A9 = K10", "D7", "5 V+", "massa", "7805",
                            "3.3KOhm", "3.9KOhm", "sil.diode", "10 x 10KOhm", "naar de &apos;Hauptoszilator&apos;"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
}

TEST(WiringDrawingE2e, TakesNoInput) {
  TemporaryDirectory directory;
  struct Case {
    std::vector<std::string> arguments;
    const char* why;
  };
  const Case cases[] = {
      {{"--wiring", "PA0XXX.BIN"}, "an operand"},
      {{"--wiring=x"}, "an argument"},
      {{"--wiring", "--read", "x"}, "another action"},
      {{"--wiring", "--call", "PA0XXX"}, "a setting"},
  };
  for (const Case& c : cases) {
    const CommandRun run = runKavolt(c.arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(2)) << c.why;
    EXPECT_EQ(run.out, "") << c.why;
    EXPECT_NE(run.errors.find("kavolt: "), std::string::npos) << c.why;
  }
}

class ChannelCardE2e : public ::testing::Test {
 protected:
  TemporaryDirectory directory;

  std::string outputOf(const std::vector<std::string>& arguments) {
    const CommandRun run = runKavolt(arguments, directory.path());
    EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
    return run.out;
  }
};

// Each row of --read: the bytes, the cells after each byte's number, and
// the shift.
struct ReadRow {
  int txByte, rxByte;
  std::string transmit, receive, shift;
};
std::vector<ReadRow> readRows(const std::string& table) {
  static const std::regex Row(R"(^ *(\d+)  +(\d+)  (.+?) +(\d+)  (.+?)(?:  (\S.*))?$)");
  std::vector<ReadRow> rows;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_match(line, match, Row))
      rows.push_back({std::stoi(match[2]), std::stoi(match[4]), match[3], match[5], match[6]});
  }
  return rows;
}

TEST_F(ChannelCardE2e, HoldsEveryChannelAsReadShowsIt) {
  writeFile(directory.path() / "PA0XXX.BIN", sampleImage());
  const std::vector<ReadRow> rows = readRows(outputOf({"--read", "PA0XXX.BIN"}));
  ASSERT_EQ(rows.size(), 20u);
  const std::string card = outputOf({"--card", "PA0XXX.BIN"});
  expectViewable(directory.path(), card);
  const std::vector<std::string> texts = svgTexts(card);
  auto at = std::find(texts.begin(), texts.end(), "PA0XXX");
  ASSERT_NE(at, texts.end());
  at = std::find(at, texts.end(), "shift");
  for (int k = 1; k <= 20; ++k) {
    const ReadRow& row = rows[static_cast<std::size_t>(k - 1)];
    ASSERT_NE(at, texts.end());
    ASSERT_EQ(*++at, std::to_string(k));
    EXPECT_EQ(*++at, row.transmit) << "channel " << k;
    EXPECT_EQ(*++at, row.receive) << "channel " << k;
    // Both bytes those of an empty entry: the frequency the radio tunes
    // there, and that it is empty.
    if (row.txByte == 9 && row.rxByte == 9) {
      EXPECT_EQ(*++at, "empty") << "channel " << k;
    } else if (!row.shift.empty()) {
      EXPECT_EQ(*++at, row.shift) << "channel " << k;
    }
  }
  EXPECT_EQ(rows[0].shift, "-0.6000 MHz");
  EXPECT_EQ(rows[19].txByte, 255);
}

TEST_F(ChannelCardE2e, EveryFormOfInputGivesTheSameCard) {
  writeFile(directory.path() / "PA0XXX.BIN", sampleImage());
  // Channel 20's unprogrammed bytes are no plan's: its card is made of a
  // plan without them.
  std::string planned = sampleImage();
  planned[static_cast<std::size_t>(RxAddress[19])] = planned[static_cast<std::size_t>(RxAddress[19] + 1024)] = 9;
  writeFile(directory.path() / "planned.bin", planned);
  writeFile(directory.path() / "image.hex", outputOf({"--hex", "PA0XXX.BIN"}));
  writeFile(directory.path() / "image.s19", outputOf({"--srec", "PA0XXX.BIN"}));
  writeFile(directory.path() / "plan.txt", outputOf({"--plan", "planned.bin"}));
  writeFile(directory.path() / "channels.csv", outputOf({"--csv", "planned.bin"}));
  const std::string ofImage = outputOf({"--card", "PA0XXX.BIN"});
  const std::string ofPlanned = outputOf({"--card", "planned.bin"});
  EXPECT_NE(ofImage, ofPlanned);
  EXPECT_EQ(outputOf({"--card", "image.hex"}), ofImage) << "Intel HEX";
  EXPECT_EQ(outputOf({"--card", "image.s19"}), ofImage) << "S-records";
  EXPECT_EQ(outputOf({"--card=plan.txt"}), ofPlanned) << "a plan file";
  EXPECT_EQ(outputOf({"--card", "channels.csv", "--call", "PA0XXX"}), ofPlanned) << "a CHIRP list";
  const CommandRun fromStandardInput = runKavolt({"--card", "-"}, directory.path(), {sampleImage(), std::nullopt});
  EXPECT_EQ(fromStandardInput.status, exitedWith(0)) << fromStandardInput.errors;
  EXPECT_EQ(fromStandardInput.out, ofImage) << "standard input";
}

// A chip's stamp is any six bytes: markup and control codes in it leave the
// card a document.
TEST_F(ChannelCardE2e, AStampOfAnyBytesStaysText) {
  writeFile(directory.path() / "odd.bin", sampleImage(std::string("<&\x01\xE9\"'", 6)));
  const std::string card = outputOf({"--card", "odd.bin"});
  expectViewable(directory.path(), card);
  const std::vector<std::string> texts = svgTexts(card);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "&lt;&amp;\\x01\\xE9&quot;&apos;"), texts.end());
}

TEST_F(ChannelCardE2e, RefusesWhatReadRefusesWithItsWords) {
  writeFile(directory.path() / "short.bin", std::string(2048, '\xFF'));
  writeFile(directory.path() / "channels.csv", "Location,Frequency\n1,145.500000\n");
  for (const std::vector<std::string>& input :
       {std::vector<std::string>{"short.bin"}, {"channels.csv"}, {"missing.bin"}}) {
    std::vector<std::string> card{"--card"}, read{"--read"};
    card.insert(card.end(), input.begin(), input.end());
    read.insert(read.end(), input.begin(), input.end());
    const CommandRun ofCard = runKavolt(card, directory.path());
    const CommandRun ofRead = runKavolt(read, directory.path());
    EXPECT_NE(ofCard.status, exitedWith(0)) << input[0];
    EXPECT_EQ(ofCard.status, ofRead.status) << input[0];
    EXPECT_EQ(ofCard.errors, ofRead.errors) << input[0];
    EXPECT_EQ(ofCard.out, "") << input[0];
  }
}

}  // namespace
}  // namespace kavolt::testing
