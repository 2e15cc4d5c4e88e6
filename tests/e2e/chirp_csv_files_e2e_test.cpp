// SPDX-License-Identifier: GPL-3.0-or-later
// Channel lists as CHIRP, spreadsheets and radios really write them
// (tests/csv/), each imported by --plan and the plan run to its image: what
// the radio will read, what the user is told, and what is refused.

#include <gtest/gtest.h>

#include <map>

#include "e2e/command_run.hpp"
#include "e2e/plain_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

// Imports each sample list with --plan and compares every message with the expected text, then
// makes the image from the plan and checks it against the expected channel bytes. The same list
// and options also go through --read and, where an image was made, through --compare, which must
// agree with the import. Each case runs in a temporary directory of its own, and a refused list
// stops after --read because there is no image to go on with. The small functions before the test
// compute the channels and messages that would be long to write out.
constexpr const char* OffRaster = " MHz is not a channel of this radio (144.3000 to 146.7875 MHz in steps of 12.5 kHz)";

// Channel k's transmit and receive bytes: the step from 144.3 MHz below
// 145.55 MHz, 128 plus the step from 145.55 MHz above it.
using ChannelBytes = std::map<int, std::pair<int, int>>;

// A channel missing from the map is expected to be empty, so a case lists only those that the
// import must fill. For a refused list the map stays empty and is not looked at.
struct FileCase {
  const char* file;
  std::vector<std::string> options;
  int status;
  ChannelBytes channels;  // for status 0
  std::string errors;     // all of standard error, "F" standing for the file's name
  const char* why;
};

// Puts the file's name in place of each "F" that is followed by a colon and stands at the start or
// after a space. In "kavolt: F:2:" the match is at 8; after the 16 characters of
// "chirp_export.csv" the search goes on at 24, behind the inserted name, so nothing within the
// name is replaced.
std::string withName(std::string text, const std::string& name) {
  for (std::size_t at = 0; (at = text.find("F:", at)) != std::string::npos; at += name.size())
    if (at == 0 || text[at - 1] == ' ') text.replace(at, 1, name);
  return text;
}

// The channels from_zero.csv gives when read from firstLocation. Its locations run from 0 to 21
// and each sends and receives on the byte location + 10. From 0, channel 1 gets 10 and channel 20
// gets 29; from 1 they get 11 and 30. At most 20 are taken, which leaves locations 20 and 21 over
// in the first case and 0 and 21 in the second.
ChannelBytes fromZeroChannels(int firstLocation) {
  ChannelBytes channels;
  for (int location = firstLocation; location < 22 && location < firstLocation + 20; ++location)
    channels[location - firstLocation + 1] = {location + 10, location + 10};
  return channels;
}

// far_usable.csv packed: sixteen repeaters from 145.600 MHz (0.6 MHz
// below for sending), then four of its simplex channels from 145.200 MHz.
ChannelBytes farUsablePacked() {
  ChannelBytes channels;
  // Two steps, 25 kHz, from one repeater to the next. The last, i = 15, sends on 56 + 30 = 86
  // (145.375 MHz) and receives on 132 + 30 = 162 (145.975 MHz), so the 0.6 MHz shift holds to the
  // end. The sending bytes stay below 100 and need no 128 added.
  for (int i = 0; i < 16; ++i) channels[i + 1] = {56 + 2 * i, 132 + 2 * i};
  // The list has eight simplex channels, but after sixteen repeaters only channels 17 to 20 are
  // free. The other four are those the --pack warning reports at locations 177 to 180.
  for (int i = 0; i < 4; ++i) channels[i + 17] = {72 + 2 * i, 72 + 2 * i};
  return channels;
}

std::string seventyCentimetreRowsLeftOut() {
  std::string lines;
  for (int i = 0; i < 10; ++i)
    lines += "kavolt: F:" + std::to_string(19 + i) + ": warning: the frequency 438." + std::to_string(600 + 25 * i) +
             "000" + OffRaster + "; left out\n";
  return lines;
}

// The bytes in the cases can be checked by hand. Channel 1 of chirp_export.csv is {70, 146}: it
// sends on 144.3 + 70 * 0.0125 = 145.175 MHz and receives on 145.55 + 18 * 0.0125 = 145.775 MHz, a
// repeater with a shift of 0.6 MHz. Several files appear more than once with other options, so a
// change in how locations are chosen usually touches a group of cases, and their messages suggest
// the very options the neighbouring cases try.
TEST(ChirpCsvFiles, EachImportMakesTheImageTheRadioNeeds) {
  // clang-format off
  const FileCase cases[] = {
      {"chirp_export.csv", {}, 0, {{1, {70, 146}}, {2, {56, 132}}, {3, {96, 96}}, {4, {98, 98}}, {5, {40, 40}},
                                   {6, {184, 136}}},
       "kavolt: F:2: warning: channel 1 (location 1) gets its frequencies only: tone mode Tone 88.5 Hz cannot be stored\n"
       "kavolt: F:3: warning: channel 2 (location 2) gets its frequencies only: tone mode TSQL 77.0 Hz cannot be stored\n"
       "kavolt: F:5: warning: channel 4 (location 4) gets its frequencies only: tone mode DTCS code 754 cannot be stored\n"
       "kavolt: F:6: warning: channel 5 (location 5) gets its frequencies only: mode AM cannot be stored\n"
       "kavolt: F:7: warning: channel 6 (location 6) gets its frequencies only: tone mode Cross Tone->DTCS cannot be "
       "stored\n",
       "CHIRP's own export, every column: tones and AM warned per channel, NFM and power not"},
      {"spreadsheet.csv", {}, 0, {{1, {24, 72}}, {2, {98, 98}}, {3, {164, 164}}}, "",
       "re-saved by a spreadsheet: byte-order mark, 145.2, 146, 23, 12.5"},
      {"mac_cr.csv", {}, 0, {{1, {56, 132}}, {2, {96, 96}}}, "", "lines ended by a bare CR"},
      {"semicolons.csv", {}, 0, {{1, {56, 132}}, {2, {79, 79}}}, "",
       "semicolons and decimal commas, a quoted semicolon in a name"},
      {"dual_band.csv", {}, 1, {},
       "kavolt: F:3: the frequency 430.050000" + std::string(OffRaster) + "\n"
       "kavolt: F:5: the frequency 438.800000" + OffRaster + "\n"
       "kavolt: F: the list is refused; --skip-unusable leaves those channels empty instead\n",
       "a dual-band list: every 70 cm row refused at once, not the first one only"},
      {"dual_band.csv", {"--skip-unusable"}, 0, {{1, {70, 146}}, {3, {96, 96}}, {5, {40, 40}}},
       "kavolt: F:3: warning: the frequency 430.050000" + std::string(OffRaster) + "; skipped\n"
       "kavolt: F:5: warning: the frequency 438.800000" + OffRaster + "; skipped\n",
       "--skip-unusable: the 2 m channels kept, the 70 cm ones left empty"},
      {"from_zero.csv", {"--first-location", "0"}, 0, fromZeroChannels(0),
       "kavolt: F: warning: 2 usable rows with a location outside 0 to 19 skipped, at locations 20 to 21: "
       "--first-location 20 takes from the first of them, --pack the usable rows in the order of their locations\n",
       "a list numbered from 0: location 0 is channel 1"},
      {"from_zero.csv", {}, 0, fromZeroChannels(1),
       "kavolt: F: warning: 2 rows with a location outside 1 to 20 skipped, 1 of them usable, at location 21: "
       "--first-location 21 takes from the first of them, --pack the usable rows in the order of their locations\n"
       "kavolt: F: warning: the list has a location 0 and is read from location 1; a list that numbers its memories "
       "from 0 takes --first-location 0\n",
       "the same list by default: location 1 is channel 1, the count says which were taken, and the hint says why"},
      {"from_zero.csv", {"--pack"}, 0, fromZeroChannels(0),
       "kavolt: F: warning: 2 usable rows with a location outside 0 to 19 skipped, at locations 20 to 21: the radio "
       "has 20 channels; --first-location 20 with --pack takes from the first of them\n",
       "packed, the list from 0 fills the channels from its first row"},
      {"given_twice.csv", {"--skip-unusable"}, 0, {{1, {70, 146}}, {2, {56, 132}}, {3, {96, 96}}, {4, {40, 40}}},
       "kavolt: F:6: warning: location 2 is also on line 3: the last row of a location stands, as CHIRP reads it\n"
       "kavolt: F:7: warning: location 3 is given again here, but the frequency 50.510000" + std::string(OffRaster) +
           "; its row on line 4 stands\n"
       "kavolt: F:8: warning: location 4 is also on line 5: the last row of a location stands, as CHIRP reads it\n",
       "a tri-bander's list that gives its locations again: the last rows stand, as CHIRP shows them, but for one "
       "this radio cannot hold; the usable repeater that replaced a 70 cm one is kept, and so is the 2 m channel "
       "that a 6 m one would replace"},
      {"given_twice.csv", {}, 0, {{1, {70, 146}}, {2, {56, 132}}, {3, {96, 96}}, {4, {40, 40}}},
       "kavolt: F:6: warning: location 2 is also on line 3: the last row of a location stands, as CHIRP reads it\n"
       "kavolt: F:7: warning: location 3 is given again here, but the frequency 50.510000" + std::string(OffRaster) +
           "; its row on line 4 stands\n"
       "kavolt: F:8: warning: location 4 is also on line 5: the last row of a location stands, as CHIRP reads it\n",
       "the 6 m row given again for location 3 refuses nothing: the 2 m row before it stands"},
      {"empty_frequency.csv", {}, 0, {{1, {70, 146}}, {3, {96, 96}}},
       "kavolt: F:3: warning: location 2 has no frequency, so it is no memory, as CHIRP reads it: channel 2 stays "
       "empty\n"
       "kavolt: F:5: warning: location 4 has no frequency, so it is no memory, as CHIRP reads it: channel 4 stays "
       "empty\n",
       "rows without a frequency are empty memories, and the file is taken"},
      {"leading_zeros.csv", {"--skip-unusable"}, 0, {{1, {70, 146}}, {2, {96, 96}}},
       "kavolt: F:4: warning: Location \"4294967296\" is beyond 9999, more memories than a radio has; skipped\n",
       "0000000001 is location 1; 2^32 is no location, and says why"},
      {"far_usable.csv", {"--skip-unusable"}, 1, {},
       "kavolt: F:2: warning: the frequency 433.500000" + std::string(OffRaster) + "; skipped\n"
       "kavolt: F: warning: 34 rows with a location outside 1 to 20 skipped, 24 of them usable, at locations 61 to "
       "180: --first-location 61 takes from the first of them, --pack the usable rows in the order of their "
       "locations\n"
       "kavolt: F: no channel to make: no row at locations 1 to 20 can be a channel; --first-location 61 takes from "
       "the first usable one\n",
       "a list with its 2 m rows far from 1 to 20: where they are, and how to take them, counted once"},
      {"far_usable.csv", {}, 1, {},
       "kavolt: F:2: the frequency 433.500000" + std::string(OffRaster) + "\n"
       "kavolt: F: no channel to make: no row at locations 1 to 20 can be a channel; --first-location 61 takes from "
       "the first usable one\n",
       "the same list plainly: the first refusal names the option that takes it, not --skip-unusable, which would "
       "make nothing"},
      {"far_usable.csv", {"--first-location", "61"}, 0,
       [] {
         // Locations 61 to 80 hold the sixteen repeaters but none of the simplex channels, which
         // start at 173. The result is the packed one without channels 17 to 20: reading from a
         // location keeps the gaps that --pack closes.
         ChannelBytes channels = farUsablePacked();
         for (int k = 17; k <= 20; ++k) channels.erase(k);
         return channels;
       }(),
       "kavolt: F: warning: 19 rows with a location outside 61 to 80 skipped, 8 of them usable, at locations 173 to "
       "180: --first-location 173 takes from the first of them, --pack the usable rows in the order of their "
       "locations\n",
       "... and that option takes it"},
      {"far_usable.csv", {"--pack"}, 0, farUsablePacked(),
       "kavolt: F:2: warning: the frequency 433.500000" + std::string(OffRaster) + "; left out\n" +
           seventyCentimetreRowsLeftOut() +
           "kavolt: F: warning: 4 usable rows with a location outside 1 to 176 skipped, at locations 177 to 180: the "
           "radio has 20 channels; --first-location 177 with --pack takes from the first of them\n",
       "--pack: the usable rows in turn, the 70 cm ones between them left out"},
      {"quoted_comment.csv", {}, 1, {},
       "kavolt: F:5: the frequency 145.606250" + std::string(OffRaster) + "\n"
       "kavolt: F: the list is refused; --skip-unusable leaves those channels empty instead\n",
       "line ends inside quoted comments: the refused row named by the line it starts on"},
      {"quoted_comment.csv", {"--skip-unusable"}, 0, {{1, {70, 146}}, {2, {96, 96}}, {4, {98, 98}}},
       "kavolt: F:5: warning: the frequency 145.606250" + std::string(OffRaster) + "; skipped\n",
       "quoted commas, doubled quotes and line ends, and a bare quote, keep every column in place"},
      {"header_only.csv", {}, 1, {}, "kavolt: F: no channel to make: the file has no rows below its header\n",
       "a header alone is no plan of 20 empty channels"},
      {"far_locations.csv", {}, 1, {},
       "kavolt: F: warning: 3 usable rows with a location outside 1 to 20 skipped, at locations 25 to 30: "
       "--first-location 25 takes from the first of them, --pack the usable rows in the order of their locations\n"
       "kavolt: F: no channel to make: none of its 3 rows is at a location from 1 to 20 (the lowest is 25); "
       "--first-location takes others\n",
       "every row at a location not taken: refused, with the way out"},
      {"far_locations.csv", {"--first-location=25"}, 0, {{1, {56, 132}}, {2, {96, 96}}, {6, {40, 40}}}, "",
       "the same list from location 25"},
      {"seventy_cm.csv", {"--skip-unusable"}, 1, {},
       "kavolt: F:2: warning: the frequency 430.050000" + std::string(OffRaster) + "; skipped\n"
       "kavolt: F:3: warning: the frequency 438.800000" + OffRaster + "; skipped\n"
       "kavolt: F: no channel to make: no row at locations 1 to 20 can be a channel\n",
       "a 70 cm list, every row unusable and skipped: refused, not an empty plan"},
  };
  // clang-format on
  for (const FileCase& c : cases) {
    // Names the case in every failure below it, including those of the assertions that give no
    // text of their own.
    SCOPED_TRACE(c.why);
    // A new directory for each case, so an image left by the one before cannot pass for this
    // one's.
    TemporaryDirectory directory;
    // Copied next to where the program runs, so that the messages carry the bare file name which
    // withName() puts into the expected text.
    fs::copy_file(fs::path(CSV_FIXTURES) / c.file, directory.path() / c.file);
    std::vector<std::string> arguments{"--plan", c.file, "--call", "PA0XXX"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun plan = runKavolt(arguments, directory.path());
    EXPECT_EQ(plan.status, exitedWith(c.status)) << plan.errors;
    // The whole of standard error is compared, so an extra warning fails the case as much as a
    // missing one.
    EXPECT_EQ(plan.errors, withName(c.errors, c.file));
    // --read and --compare take the export, with the same options, as the
    // image its plan makes.
    std::vector<std::string> read{"--read", c.file, "--call", "PA0XXX"};
    // The options have to be the same as for --plan: without --skip-unusable, for instance,
    // dual_band.csv is refused instead of read.
    read.insert(read.end(), c.options.begin(), c.options.end());
    const CommandRun shown = runKavolt(read, directory.path());
    EXPECT_EQ(shown.status, exitedWith(c.status)) << shown.errors;
    // A refused list must fail alike both ways, with the same messages and nothing on standard
    // output. There is no image to compare then, so the case ends here.
    if (c.status != 0) {
      EXPECT_EQ(plan.out, "") << "no plan to pipe on";
      EXPECT_EQ(shown.out, "") << "no table of an image that is not made";
      EXPECT_EQ(shown.errors, plan.errors);
      continue;
    }
    const PlainRun made = runPlain(plan.out, directory.path());
    // Without an image the checks below mean nothing, so a failure here ends the whole test and
    // the cases after it do not run.
    ASSERT_EQ(made.status, exitedWith(0)) << made.errors;
    // Channels the case does not list are expected with the pair 9, 9, so they are checked too: in
    // empty_frequency.csv that is channels 2 and 4 to 20, besides the two that are filled.
    std::vector<std::pair<int, int>> bytes(20, {9, 9});
    for (const auto& [channel, pair] : c.channels) bytes[static_cast<std::size_t>(channel - 1)] = pair;
    // imageDifferences() gives a text, so a failure shows what differs, and an empty one means the
    // images agree.
    EXPECT_EQ(imageDifferences(fileContents(directory.path() / "PA0XXX.BIN"), expectedImage("PA0XXX", bytes)), "");
    // Compares the list with the image just made from it, so this has to come after runPlain().
    // Status 0 is expected, as both sides describe the same channels.
    std::vector<std::string> compare{"--compare", c.file, "PA0XXX.BIN", "--call", "PA0XXX"};
    compare.insert(compare.end(), c.options.begin(), c.options.end());
    const CommandRun compared = runKavolt(compare, directory.path());
    EXPECT_EQ(compared.status, exitedWith(0)) << compared.out << compared.errors;
    EXPECT_EQ(compared.errors, plan.errors) << "the import's warnings, as --plan gives them";
  }
}

}  // namespace
}  // namespace kavolt::testing
