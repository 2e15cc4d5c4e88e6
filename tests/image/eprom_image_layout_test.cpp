// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>

#include "image/eprom_image.hpp"
#include "image/image_test_support.hpp"

namespace kavolt::testing {
namespace {

using EpromImageLayout = WorkDirectoryTest;

TEST_F(EpromImageLayout, TypicalRunPlacesTheBytesOfTheWiredAddresses) {
  ChannelTable table;
  fillAddressMap(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    assignToField(charFromCode(9), table.channel(k).txData);
    assignToField(charFromCode(9), table.channel(k).rxData);
  }
  // Channel 1 gets two values unlike the 9 of the other channels, so swapped addresses show. Its
  // receive byte belongs at 128 and its transmit byte 1024 higher, at 1152.
  assignToField(charFromCode(56), table.channel(1).txData);
  assignToField(charFromCode(132), table.channel(1).rxData);

  writeEpromImage(callSignField("pa0xxx"), table);

  const std::string image = readFile("PA0XXX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(static_cast<unsigned char>(image[1152]), 56);
  EXPECT_EQ(static_cast<unsigned char>(image[128]), 132);
  EXPECT_EQ(static_cast<unsigned char>(image[3584]), 9);  // channel 20 transmit
  EXPECT_EQ(image.substr(4089, 6), "PA0XXX");
  EXPECT_EQ(static_cast<unsigned char>(image[0]), 255);
  EXPECT_EQ(static_cast<unsigned char>(image[4095]), 255);
  EXPECT_EQ(image, expectedImage("PA0XXX", table));
}

// A call sign as typed, the file name without padding, and the stamp filled out with blanks to six
// characters.
struct StampCase {
  const char* callSign;
  const char* fileName;
  const char* stamp;
};

class EpromImageStamp : public WorkDirectoryTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(EpromImageStamp, NameAndStampComeFromTheUpperCasedField) {
  const StampCase& c = GetParam();
  const ChannelTable table = channelTable();
  writeEpromImage(callSignField(c.callSign), table);
  // The whole tree is compared, so an extra file or a name left in lower case fails too.
  EXPECT_EQ(tree(), (std::set<std::string>{"work/", std::string("work/") + c.fileName}));
  EXPECT_EQ(readFile(c.fileName), expectedImage(c.stamp, table));
}

INSTANTIATE_TEST_SUITE_P(
    CallSigns, EpromImageStamp,
    ::testing::Values(StampCase{"pa0xxx", "PA0XXX.BIN", "PA0XXX"},
                      StampCase{"PE1abc", "PE1ABC.BIN", "PE1ABC"},
                      StampCase{"pa3ab", "PA3AB.BIN", "PA3AB "},         // no blank before the dot, yet 32 at 4094
                      StampCase{"on4-7x", "ON4-7X.BIN", "ON4-7X"},       // digits and hyphen as they are
                      StampCase{"z\xe9z", "Z\xe9Z.BIN", "Z\xe9Z   "}));     // codes above 127 unchanged

// Each byte its own positioned write: fill 0..4095, stamp 4089..4094, then
// for each channel its transmit byte before its receive byte.
TEST_F(EpromImageLayout, EveryByteIsOnePositionedWriteInTheOldOrder) {
  ChannelTable table = channelTable(0, 100);
  // 255 equals the fill, so skipping this write would leave the same file; only the recorded list
  // of writes can show it.
  assignToField(charFromCode(255), table.channel(7).rxData);  // written like any other
  FaultyFileCalls calls;
  writeEpromImage(callSignField("pa0xxx"), table, calls);

  std::vector<std::pair<off_t, std::uint8_t>> expected;
  for (int offset = 0; offset < 4096; ++offset) expected.emplace_back(offset, 255);
  for (int i = 0; i < 6; ++i) expected.emplace_back(4089 + i, static_cast<std::uint8_t>("PA0XXX"[i]));
  for (int k = 1; k <= ChannelCount; ++k) {
    expected.emplace_back(table.channel(k).txAddress, static_cast<std::uint8_t>(k));
    expected.emplace_back(table.channel(k).rxAddress, static_cast<std::uint8_t>(k == 7 ? 255 : 100 + k));
  }
  EXPECT_EQ(calls.writes, expected);
  EXPECT_TRUE(calls.openDescriptors.empty());
  EXPECT_EQ(calls.strayCloses, 0);
}

// An old file is written in place, never cut to zero first; what is left
// beyond 4096 bytes is cut off at the end, so the file is a 2732 image.
TEST_F(EpromImageLayout, AnExistingFileEndsAsExactlyTheImage) {
  const ChannelTable table = channelTable();
  // Sizes on both sides of 4096, plus an empty file. The old bytes are 0x11, so one that survives
  // inside the image differs from the fill of 255.
  for (std::size_t oldSize : {0u, 1u, 4095u, 4096u, 4097u, 10000u}) {
    SCOPED_TRACE("old size " + std::to_string(oldSize));
    writeFile("PA0XXX.BIN", std::string(oldSize, '\x11'));
    writeEpromImage(callSignField("pa0xxx"), table);
    EXPECT_EQ(readFile("PA0XXX.BIN"), expectedImage("PA0XXX", table));
  }
}

// A new file is made without a name, locked and then named, so that no
// reader finds it unlocked; where the file system makes no unnamed files
// it is created under its name. Either way with the ordinary attributes.
TEST_F(EpromImageLayout, ANewFileIsCreatedWithOrdinaryAttributes) {
  struct Case {
    const char* why;
    long unnamedFails;  // the result of the unnamed file's open; 0: it works
    int creatingFlags;  // of the open that makes the file
  };
  const Case cases[] = {
      {"made without a name, then named", 0, O_TMPFILE | O_RDWR},
      {"a file system without unnamed files", -EOPNOTSUPP, O_CREAT | O_EXCL | O_RDWR},
      {"a kernel without unnamed files", -EISDIR, O_CREAT | O_EXCL | O_RDWR},
  };
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove("PA0XXX.BIN");
    FaultyFileCalls calls;
    if (c.unnamedFails != 0) calls.fail(FaultyFileCalls::Call::Open, 2, c.unnamedFails);
    writeEpromImage(callSignField("pa0xxx"), channelTable(), calls);
    ASSERT_GE(calls.openFlags.size(), 2u);
    EXPECT_EQ(calls.openFlags[0] & O_ACCMODE, O_RDWR);  // the existing-file try
    EXPECT_EQ(calls.openFlags[0] & (O_CREAT | O_TRUNC), 0);
    const int making = calls.openFlags.back();
    EXPECT_EQ(making & (c.creatingFlags | O_TRUNC | O_ACCMODE), c.creatingFlags);
    EXPECT_EQ(readFile("PA0XXX.BIN"), expectedImage("PA0XXX", channelTable()));
    const auto mode = std::filesystem::status("PA0XXX.BIN").permissions();
    EXPECT_EQ(static_cast<mode_t>(mode), 0666 & ~mask);
  }
}

TEST_F(EpromImageLayout, AChannelAddressOutsideTheImageIsRefused) {
  // 4089 lies inside the file but is the first stamp byte, so a channel may not use it; -1 and
  // 32767 fall before and beyond the file.
  for (std::int16_t address : {std::int16_t{-1}, std::int16_t{4089}, std::int16_t{32767}}) {
    SCOPED_TRACE("address " + std::to_string(address));
    ChannelTable table = channelTable();
    table.channel(20).rxAddress = address;
    EXPECT_EQ(outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table); }), "Bad record number");
  }
}

}  // namespace
}  // namespace kavolt::testing
