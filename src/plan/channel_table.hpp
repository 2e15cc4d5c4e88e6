// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel table: one record per channel of the radio's 20-position
// switch, with the two EPROM addresses it reads, the two frequency texts the
// user typed and the two data bytes computed from them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "textnum/text.hpp"

namespace kavolt {

inline constexpr int ChannelCount = 20;

// Only the first eight characters of a typed frequency count.
inline constexpr std::size_t FrequencyFieldLength = 8;
// A data byte is kept as a one-character field: the character with the
// byte's code.
inline constexpr std::size_t DataFieldLength = 1;

struct ChannelRecord {
  std::int16_t txAddress = 0;  // rxAddress + 1024: A10 is high while transmitting
  std::int16_t rxAddress = 0;
  FixedField txData{DataFieldLength};
  FixedField rxData{DataFieldLength};
  FixedField txFrequency{FrequencyFieldLength};  // MHz, as typed
  FixedField rxFrequency{FrequencyFieldLength};
};

class ChannelTable {
 public:
  // Channel numbers count from 1, as on the radio's switch.
  ChannelRecord& channel(int number) { return records_.at(static_cast<std::size_t>(number - 1)); }
  const ChannelRecord& channel(int number) const { return records_.at(static_cast<std::size_t>(number - 1)); }

 private:
  std::array<ChannelRecord, ChannelCount> records_;
};

// The byte that a data field holds.
std::uint8_t dataByte(const FixedField& data);

// Sets rxAddress and txAddress of all 20 channels; touches nothing else.
void fillAddressMap(ChannelTable& table);

}  // namespace kavolt
