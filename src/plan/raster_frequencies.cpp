// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/raster_frequencies.hpp"

#include <cstdio>

#include "plan/frequency_conversion.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Maps the raster's frequencies to data bytes and back by running their texts through the plan
// conversion. Both lookups read one table of 256 slots, indexed by byte, which is built on first
// use from the raster array, itself built on first use. The byte of an empty entry comes from a
// separate conversion of a blank plan.
constexpr int HertzPerMegahertz = 1000000;
constexpr int HertzPerFourthDecimal = 100;

std::array<int, RasterSize> makeRaster() {
  std::array<int, RasterSize> raster{};
  for (int step = 0; step < RasterStepsPerHalf; ++step) {
    raster[static_cast<std::size_t>(step)] = LowerHalfStartHertz + step * RasterStepHertz;
    // The upper half starts one step above the lower half's last value, 144300000 + 99 * 12500 =
    // 145537500, so the array ascends throughout; rasterDescription relies on this for front and
    // back.
    raster[static_cast<std::size_t>(RasterStepsPerHalf + step)] = UpperHalfStartHertz + step * RasterStepHertz;
  }
  return raster;
}

// Byte to frequency, filled by converting the raster frequencies' texts as
// a typed plan is converted: 40 entries to a channel table, five tables in
// all. Two frequencies giving one byte would make a plan ambiguous: the later
// one is not entered, and the table test sees the gap.
std::array<std::optional<int>, 256> makeFrequencyOfByte() {
  std::array<std::optional<int>, 256> table{};
  const auto enter = [&table](const FixedField& data, int hertz) {
    std::optional<int>& slot = table[dataByte(data)];
    if (!slot) slot = hertz;
  };
  const std::array<int, RasterSize>& raster = rasterFrequencies();
  constexpr std::size_t EntriesPerTable = 2 * ChannelCount;
  // Without an even division, the last pass would read beyond the raster: each pass fills all 40
  // entries.
  static_assert(RasterSize % EntriesPerTable == 0);
  for (std::size_t first = 0; first < raster.size(); first += EntriesPerTable) {
    ChannelTable channels;
    const auto hertzOf = [&](int k, bool receive) {
      // `receive` adds 0 or 1: with first 40, channel 3's receive entry is index 40 + 4 + 1 = 45.
      return raster[first + 2 * static_cast<std::size_t>(k - 1) + receive];
    };
    for (int k = 1; k <= ChannelCount; ++k) {
      assignToField(megahertzText(hertzOf(k, false)), channels.channel(k).txFrequency);
      assignToField(megahertzText(hertzOf(k, true)), channels.channel(k).rxFrequency);
    }
    convertChannelPlan(channels);
    for (int k = 1; k <= ChannelCount; ++k) {
      enter(channels.channel(k).txData, hertzOf(k, false));
      enter(channels.channel(k).rxData, hertzOf(k, true));
    }
  }
  return table;
}

const std::array<std::optional<int>, 256>& frequencyOfByteTable() {
  static const std::array<std::optional<int>, 256> table = makeFrequencyOfByte();
  return table;
}

}  // namespace

const std::array<int, RasterSize>& rasterFrequencies() {
  static const std::array<int, RasterSize> raster = makeRaster();
  return raster;
}

std::string megahertzText(int hertz) {
  char text[16];
  // Whole-number arithmetic avoids rounding, and the padding keeps leading zeros: 145050000 gives
  // 145 and 500, written "145.0500".
  std::snprintf(text, sizeof text, "%d.%04d", hertz / HertzPerMegahertz,
                hertz % HertzPerMegahertz / HertzPerFourthDecimal);
  return text;
}

std::string rasterDescription() {
  return say("{1} to {2} MHz in steps of 12.5 kHz",
             {megahertzText(rasterFrequencies().front()), megahertzText(rasterFrequencies().back())});
}

std::uint8_t emptyEntryByte() {
  static const std::uint8_t byte = [] {
    ChannelTable channels;
    // The conversion reads all channels, so each is blanked although only channel 1's byte is
    // used.
    for (int k = 1; k <= ChannelCount; ++k) {
      assignToField("", channels.channel(k).txFrequency);
      assignToField("", channels.channel(k).rxFrequency);
    }
    convertChannelPlan(channels);
    return dataByte(channels.channel(1).txData);
  }();
  return byte;
}

std::optional<int> frequencyOfByte(std::uint8_t byte) { return frequencyOfByteTable()[byte]; }

std::optional<std::uint8_t> byteOfFrequency(int hertz) {
  const auto& table = frequencyOfByteTable();
  // An empty slot compares unequal to every number, so bytes without a frequency never match.
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    if (table[byte] == hertz) return static_cast<std::uint8_t>(byte);
  return std::nullopt;
}

}  // namespace kavolt
