#include "plan/raster_table.hpp"

#include <array>
#include <cstdio>
#include <vector>

#include "plan/frequency_conversion.hpp"

namespace kavolt {
namespace {

// Two bands of 100 channels each, in units of 0.1 kHz so that the texts
// come from whole numbers: 144.3000 and 145.5500 MHz, 12.5 kHz apart.
constexpr int BandStarts[] = {1443000, 1455500};
constexpr int ChannelsPerBand = 100;
constexpr int Step = 125;

std::vector<Text> makeFrequencies() {
  std::vector<Text> texts;
  for (const int start : BandStarts)
    for (int i = 0; i < ChannelsPerBand; ++i) {
      const int tenthsOfKilohertz = start + i * Step;
      char text[16];
      std::snprintf(text, sizeof text, "%03d.%04d", tenthsOfKilohertz / 10000, tenthsOfKilohertz % 10000);
      texts.emplace_back(text);
    }
  return texts;
}

struct RasterTable {
  std::vector<Text> frequencies = makeFrequencies();
  std::array<std::optional<Text>, 256> byByte{};

  // The frequencies go through the image's own conversion, 40 at a time
  // as entries of a channel table, and each byte is read where it lands.
  RasterTable() {
    constexpr std::size_t PerTable = 2 * ChannelCount;
    static_assert(RasterFrequencyCount % PerTable == 0);
    for (std::size_t first = 0; first < frequencies.size(); first += PerTable) {
      ChannelTable channels;
      for (std::size_t i = 0; i < PerTable; ++i) {
        ChannelRecord& record = channels.channel(static_cast<int>(i / 2) + 1);
        assignToField(frequencies[first + i], i % 2 == 0 ? record.txFrequency : record.rxFrequency);
      }
      convertChannelPlan(channels);
      for (std::size_t i = 0; i < PerTable; ++i) {
        const ChannelRecord& record = channels.channel(static_cast<int>(i / 2) + 1);
        const Text data = fieldToText(i % 2 == 0 ? record.txData : record.rxData);
        byByte[static_cast<std::uint8_t>(data.at(0))] = frequencies[first + i];
      }
    }
  }
};

const RasterTable& table() {
  static const RasterTable built;
  return built;
}

}  // namespace

std::span<const Text> rasterFrequencies() { return table().frequencies; }

std::optional<Text> rasterFrequencyOf(std::uint8_t byte) { return table().byByte[byte]; }

}  // namespace kavolt
