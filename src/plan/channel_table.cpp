// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/channel_table.hpp"

namespace kavolt {
namespace {

struct ChannelAddresses {
  std::int16_t rx;
  std::int16_t tx;
};

// Contact K1..K10 of the channel switch drives A7, A6, A5, A4, A3, A2, A1, A0,
// A8, A9 (the radio's PROM socket wiring, not the natural order); A11 is high
// for channels 11 to 20 and A10 while transmitting, so tx = rx + 1024.
constexpr ChannelAddresses AddressMap[ChannelCount] = {
    {128, 1152},  {64, 1088},   {32, 1056},   {16, 1040},   {8, 1032},
    {4, 1028},    {2, 1026},    {1, 1025},    {256, 1280},  {512, 1536},
    {2176, 3200}, {2112, 3136}, {2080, 3104}, {2064, 3088}, {2056, 3080},
    {2052, 3076}, {2050, 3074}, {2049, 3073}, {2304, 3328}, {2560, 3584},
};

}  // namespace

std::uint8_t dataByte(const FixedField& data) { return static_cast<std::uint8_t>(fieldToText(data).at(0)); }

void fillAddressMap(ChannelTable& table) {
  for (int number = 1; number <= ChannelCount; ++number) {
    const ChannelAddresses& addresses = AddressMap[number - 1];
    table.channel(number).rxAddress = addresses.rx;
    table.channel(number).txAddress = addresses.tx;
  }
}

}  // namespace kavolt
