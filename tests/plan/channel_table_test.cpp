// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/channel_table.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/expected_image.hpp"

namespace kavolt {
namespace {

// A table whose every field holds something fillAddressMap must not keep
// (addresses) or must keep (texts and data bytes).
ChannelTable tableWithStaleContents() {
  ChannelTable table;
  for (int k = 1; k <= ChannelCount; ++k) {
    ChannelRecord& record = table.channel(k);
    // Neither -1 nor 4095 is an address of the map, so a field that fillAddressMap left alone
    // shows up in the address test.
    record.rxAddress = -1;
    record.txAddress = 4095;
    // Each channel gets its own bytes, 1 to 20 for transmit and 201 to 220 for receive, so that a
    // byte moved to another channel or swapped would be seen.
    assignToField(std::string(1, static_cast<char>(k)), record.txData);
    assignToField(std::string(1, static_cast<char>(200 + k)), record.rxData);
    // These are texts to compare, not channels: k = 12 gives "1412.125".
    assignToField("14" + std::to_string(k) + ".125", record.txFrequency);
    assignToField("43" + std::to_string(k) + ".5", record.rxFrequency);
  }
  return table;
}

TEST(AddressMap, EveryChannelReadsAtTheWiredAddresses) {
  ChannelTable table = tableWithStaleContents();
  fillAddressMap(table);
  // The addresses at which the radio reads each channel, from its wiring.
  for (int k = 1; k <= ChannelCount; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    EXPECT_EQ(table.channel(k).rxAddress, testing::receiveOffset(k));
    EXPECT_EQ(table.channel(k).txAddress, testing::transmitOffset(k));
  }
}

TEST(AddressMap, TransmitSetsA10AndTheUpperTenChannelsSetA11) {
  ChannelTable table;
  fillAddressMap(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    // A10 weighs 2^10 = 1024 and A11 weighs 2^11 = 2048, so each line shows as a fixed difference
    // between two addresses.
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
  // The set drops duplicates, so two channels sharing an address would leave fewer than 20 * 2
  // entries.
  EXPECT_EQ(addresses.size(), 40u);
  // The set is sorted, so its ends are the lowest and highest address. The highest is 512 + 1024 +
  // 2048: the largest receive address of the lower ten, with A10 and A11 set.
  EXPECT_EQ(*addresses.begin(), 1);     // offset 0 belongs to no channel
  EXPECT_EQ(*addresses.rbegin(), 3584);  // far below the stamp at 4089
}

TEST(AddressMap, LeavesFrequencyTextsAndDataBytesAlone) {
  // Both tables come from the same helper, so the one left unfilled shows what the texts and bytes
  // were.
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
