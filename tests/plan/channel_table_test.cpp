// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/channel_table.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kavolt {
namespace {

struct ExpectedAddresses {
  int channel;
  int rx;
  int tx;
};

// The addresses at which the radio reads each channel, from its wiring.
constexpr ExpectedAddresses AddressMap[] = {
    {1, 0x080, 0x480},  {2, 0x040, 0x440},  {3, 0x020, 0x420},  {4, 0x010, 0x410},
    {5, 0x008, 0x408},  {6, 0x004, 0x404},  {7, 0x002, 0x402},  {8, 0x001, 0x401},
    {9, 0x100, 0x500},  {10, 0x200, 0x600}, {11, 0x880, 0xC80}, {12, 0x840, 0xC40},
    {13, 0x820, 0xC20}, {14, 0x810, 0xC10}, {15, 0x808, 0xC08}, {16, 0x804, 0xC04},
    {17, 0x802, 0xC02}, {18, 0x801, 0xC01}, {19, 0x900, 0xD00}, {20, 0xA00, 0xE00},
};

// A table whose every field holds something fillAddressMap must not keep
// (addresses) or must keep (texts and data bytes).
ChannelTable tableWithStaleContents() {
  ChannelTable table;
  for (int k = 1; k <= ChannelCount; ++k) {
    ChannelRecord& record = table.channel(k);
    record.rxAddress = -1;
    record.txAddress = 4095;
    assignToField(std::string(1, static_cast<char>(k)), record.txData);
    assignToField(std::string(1, static_cast<char>(200 + k)), record.rxData);
    assignToField("14" + std::to_string(k) + ".125", record.txFrequency);
    assignToField("43" + std::to_string(k) + ".5", record.rxFrequency);
  }
  return table;
}

TEST(AddressMap, EveryChannelReadsAtTheWiredAddresses) {
  ChannelTable table = tableWithStaleContents();
  fillAddressMap(table);
  for (const ExpectedAddresses& expected : AddressMap) {
    SCOPED_TRACE("channel " + std::to_string(expected.channel));
    EXPECT_EQ(table.channel(expected.channel).rxAddress, expected.rx);
    EXPECT_EQ(table.channel(expected.channel).txAddress, expected.tx);
  }
}

TEST(AddressMap, TransmitSetsA10AndTheUpperTenChannelsSetA11) {
  ChannelTable table;
  fillAddressMap(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    EXPECT_EQ(table.channel(k).txAddress - table.channel(k).rxAddress, 1024);
  }
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    EXPECT_EQ(table.channel(k + 10).rxAddress - table.channel(k).rxAddress, 2048);
    EXPECT_EQ(table.channel(k + 10).txAddress - table.channel(k).txAddress, 2048);
  }
}

TEST(AddressMap, NoTwoChannelBytesMeetAndNoneReachesTheStamp) {
  ChannelTable table;
  fillAddressMap(table);
  std::set<int> addresses;
  for (int k = 1; k <= ChannelCount; ++k) {
    addresses.insert(table.channel(k).rxAddress);
    addresses.insert(table.channel(k).txAddress);
  }
  EXPECT_EQ(addresses.size(), 40u);
  EXPECT_EQ(*addresses.begin(), 1);     // offset 0 belongs to no channel
  EXPECT_EQ(*addresses.rbegin(), 3584);  // far below the stamp at 4089
}

TEST(AddressMap, LeavesFrequencyTextsAndDataBytesAlone) {
  const ChannelTable before = tableWithStaleContents();
  ChannelTable table = tableWithStaleContents();
  fillAddressMap(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    EXPECT_EQ(fieldToText(table.channel(k).txData), fieldToText(before.channel(k).txData));
    EXPECT_EQ(fieldToText(table.channel(k).rxData), fieldToText(before.channel(k).rxData));
    EXPECT_EQ(fieldToText(table.channel(k).txFrequency), fieldToText(before.channel(k).txFrequency));
    EXPECT_EQ(fieldToText(table.channel(k).rxFrequency), fieldToText(before.channel(k).rxFrequency));
  }
}

}  // namespace
}  // namespace kavolt
