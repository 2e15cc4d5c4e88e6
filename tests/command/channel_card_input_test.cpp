// SPDX-License-Identifier: GPL-3.0-or-later
// --card takes every form of input that --read takes, and shows its cells
// as --read does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/channel_card_input.hpp"
#include "command/image_input.hpp"
#include "support/note_lines.hpp"
#include "support/svg_texts.hpp"
#include "image/eprom_image.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"

namespace kavolt::testing {
namespace {

// Channel 1 a repeater, 2 simplex, 3 the other way round, the rest empty.
ChannelPlan samplePlan() {
  ChannelPlan plan;
  plan.callSign = "PA0XXX";
  // Each pair is the transmit frequency and then the receive frequency, in hertz. The card's shift
  // is transmit minus receive, so 145000000 and 145600000 show as -0.6000 MHz.
  plan.channels[0] = {145000000, 145600000};
  plan.channels[1] = {145500000, 145500000};
  plan.channels[2] = {145612500, 145012500};
  return plan;
}

// Builds a raw image byte by byte: every byte starts as unprogrammed, each channel then gets its
// two bytes at the addresses the map gives, and the call sign is written last.
std::string imageOf(const ChannelPlan& plan) {
  std::string image(EpromSize, static_cast<char>(UnprogrammedByte));
  ChannelTable table;
  fillAddressMap(table);
  // The address map counts channels from 1 and the plan's array from 0, hence the k - 1.
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelFrequencies& channel = plan.channels[static_cast<std::size_t>(k - 1)];
    // An absent frequency becomes the empty entry's byte, which is not the unprogrammed one: the
    // card shows it as 144.4125 MHz and "empty". A frequency that is present is dereferenced
    // unchecked, so a plan given here must hold only frequencies that have a byte.
    const auto byteOf = [](std::optional<int> hertz) {
      return static_cast<char>(hertz ? *byteOfFrequency(*hertz) : emptyEntryByte());
    };
    image[static_cast<std::size_t>(table.channel(k).txAddress)] = byteOf(channel.txHertz);
    image[static_cast<std::size_t>(table.channel(k).rxAddress)] = byteOf(channel.rxHertz);
  }
  // As many characters are replaced as are put in, so the image keeps its length.
  image.replace(StampOffset, plan.callSign.size(), plan.callSign);
  return image;
}

TEST(ChannelCardOfInput, EveryFormGivesTheSameCard) {
  const ChannelPlan plan = samplePlan();
  const std::string image = imageOf(plan);
  CommandLine command;
  // A CHIRP list holds no call sign, so that form needs --call to give the same card; the other
  // forms carry it themselves.
  CommandLine withCall;
  withCall.callSign = "PA0XXX";
  // The command is held by reference, so both command lines must outlive the array of forms.
  struct Form {
    const char* why;
    std::string bytes;
    const CommandLine& command;
  };
  const Form forms[] = {
      {"a raw image", image, command},
      {"Intel HEX", writeIntelHex(image), command},
      {"S-records", writeSRecords(image, "PA0XXX"), command},
      {"a plan file", planFileText(plan), command},
      {"a CHIRP list, with --call", writeChirpCsv(plan.channels), withCall},
  };
  const CommandOutput fromImage = channelCardOfInput(image, command);
  ASSERT_EQ(fromImage.status, ExitSuccess);
  const std::vector<std::string> card = svgTexts(fromImage.out);
  // The start of the card in drawing order: call sign, four headings, then number, transmit,
  // receive and shift for each channel. Channel 4 stands for the empty ones: two frequencies of
  // the empty entry, and "empty" in place of a shift.
  const std::vector<std::string> expected = {
      "PA0XXX",      "channel", "transmit",     "receive",      "shift",   "1", "145.0000 MHz", "145.6000 MHz",
      "-0.6000 MHz", "2",      "145.5000 MHz", "145.5000 MHz", "simplex", "3", "145.6125 MHz", "145.0125 MHz",
      "+0.6000 MHz", "4",      "144.4125 MHz", "144.4125 MHz", "empty"};
  // Must come before the comparison, which takes that many texts from the front of the card.
  ASSERT_GE(card.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(card.begin(), card.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(card.back(), "empty");  // channel 20
  // The raw image's card was checked text by text above, so the forms need only match its output
  // byte for byte.
  for (const Form& form : forms) {
    const CommandOutput output = channelCardOfInput(form.bytes, form.command);
    EXPECT_EQ(output.status, ExitSuccess) << form.why;
    EXPECT_EQ(output.out, fromImage.out) << form.why;
  }
}

// Overwrites channel 5's two bytes after the image is made, because a plan can express neither an
// unprogrammed byte nor one that is no channel.
TEST(ChannelCardOfInput, BytesOfNoChannelShowAsReadShowsThem) {
  std::string image = imageOf(samplePlan());
  ChannelTable table;
  fillAddressMap(table);
  image[static_cast<std::size_t>(table.channel(5).txAddress)] = static_cast<char>(UnprogrammedByte);
  image[static_cast<std::size_t>(table.channel(5).rxAddress)] = static_cast<char>(100);
  const std::vector<std::string> card = svgTexts(channelCardOfInput(image, {}).out);
  // Matches a whole text, so the 5s within frequencies such as "145.5000 MHz" are passed over and
  // the channel number is found.
  const auto five = std::find(card.begin(), card.end(), "5");
  // If "5" is not found the distance is 0, and the test stops here before the three texts after it
  // are read.
  ASSERT_GE(card.end() - five, 4);
  EXPECT_EQ(*(five + 1), "unprogrammed");
  EXPECT_EQ(*(five + 2), "no channel");
  EXPECT_EQ(*(five + 3), "6");  // no shift between them
}

// A refusal means a failing status, no partial card and at least one note; the wording of the
// notes is left open.
TEST(ChannelCardOfInput, RefusesWhatReadRefuses) {
  struct Case {
    const char* why;
    std::string bytes;
    CommandLine command;
  };
  const Case cases[] = {
      {"a 2716 dump", std::string(2048, '\xff'), {}},
      {"a CHIRP list without a call sign", writeChirpCsv(samplePlan().channels), {}},
  };
  for (const Case& c : cases) {
    const CommandOutput output = channelCardOfInput(c.bytes, c.command);
    EXPECT_NE(output.status, ExitSuccess) << c.why;
    EXPECT_TRUE(output.out.empty()) << c.why;
    EXPECT_FALSE(output.notes.empty()) << c.why;
  }
}

// A list's card says what each position is: its memory's name and the tone
// its repeater wants, where the list gives them, at the position the list's
// row becomes (packed here); the image made of the same list holds neither,
// and its card says nothing of them.
TEST(ChannelCardOfInput, AListsCardNamesEachMemoryAndItsTone) {
  // The tone mode decides which column counts: Tone takes rToneFreq (88.5), TSQL takes cToneFreq
  // (77.0, not 94.8) and DTCS takes the code (754). SIMPLEX has tones in its columns but no mode,
  // so its card shows none.
  const std::string list =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode\n"
      "3,PI3UTR,145.600000,-,0.600000,Tone,88.5,88.5,023\n"
      "5,70CM,430.050000,+,1.600000,,88.5,88.5,023\n"
      "7,SIMPLEX,145.500000,,0.000000,,88.5,88.5,023\n"
      "9,PI2NOS,145.775000,-,0.600000,DTCS,88.5,88.5,754\n"
      "11,PI3GOE,145.650000,-,0.600000,TSQL,94.8,77.0,023\n";
  CommandLine command;
  command.callSign = "PA0XXX";
  // Packing leaves out the 70 cm row at location 5, so locations 3, 7, 9 and 11 become channels 1
  // to 4.
  command.pack = true;
  const CommandOutput fromList = channelCardOfInput(list, command);
  ASSERT_EQ(fromList.status, ExitSuccess) << noteLines(fromList.notes);
  const std::vector<std::string> card = svgTexts(fromList.out);
  // "shift" is the last heading, so the first channel's number is the text right after it.
  auto at = std::find(card.begin(), card.end(), "shift");
  ASSERT_GE(card.end() - at, 25);
  const std::vector<std::string> expected = {
      "1", "145.0000 MHz", "145.6000 MHz", "-0.6000 MHz", "PI3UTR", "CTCSS 88.5 Hz, not sent by this radio",
      "2", "145.5000 MHz", "145.5000 MHz", "simplex", "SIMPLEX",
      "3", "145.1750 MHz", "145.7750 MHz", "-0.6000 MHz", "PI2NOS", "DCS 754, not sent by this radio",
      "4", "145.0500 MHz", "145.6500 MHz", "-0.6000 MHz", "PI3GOE", "CTCSS 77.0 Hz, not sent by this radio",
      "5", "144.4125 MHz", "144.4125 MHz", "empty"};
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<long>(expected.size())), expected);

  // The image the list makes, read back: the same card without what only
  // the list knew.
  const std::string image = *imageOfInput(Input(list), command).image;
  std::vector<std::string> withoutAsides;
  // Keeps frequencies and shifts, texts of digits alone (channel numbers) and the fixed words. The
  // comparison is case-sensitive, so "simplex" stays while the memory name "SIMPLEX" goes, and a
  // tone goes because it says "Hz", not "MHz".
  for (const std::string& text : card)
    if (text.find("MHz") != std::string::npos || text.find_first_not_of("0123456789") == std::string::npos ||
        text == "simplex" || text == "empty" || text == "PA0XXX" || text == "channel" || text == "transmit" ||
        text == "receive" || text == "shift")
      withoutAsides.push_back(text);
  // The default command line has no --call: the call sign on this card comes from the image
  // itself.
  EXPECT_EQ(svgTexts(channelCardOfInput(image, {}).out), withoutAsides);
}

}  // namespace
}  // namespace kavolt::testing
