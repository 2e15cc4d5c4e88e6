#include "plan/raster_frequencies.hpp"

#include <cstdio>

#include "plan/frequency_conversion.hpp"

namespace kavolt {
namespace {

constexpr int HertzPerMegahertz = 1000000;
constexpr int HertzPerFourthDecimal = 100;

std::array<int, RasterSize> makeRaster() {
  std::array<int, RasterSize> raster{};
  for (int step = 0; step < RasterStepsPerHalf; ++step) {
    raster[static_cast<std::size_t>(step)] = LowerHalfStartHertz + step * RasterStepHertz;
    raster[static_cast<std::size_t>(RasterStepsPerHalf + step)] = UpperHalfStartHertz + step * RasterStepHertz;
  }
  return raster;
}

// Byte to frequency, filled by converting each raster frequency's text the
// way a typed entry is converted. Two frequencies giving one byte would make
// a plan ambiguous: the later one is not entered, and the table test sees
// the gap.
std::array<std::optional<int>, 256> makeFrequencyOfByte() {
  std::array<std::optional<int>, 256> table{};
  for (const int hertz : rasterFrequencies()) {
    FixedField entry(8);
    assignToField(megahertzText(hertz), entry);
    std::optional<int>& slot = table[frequencyToCode(entry)];
    if (!slot) slot = hertz;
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
  std::snprintf(text, sizeof text, "%d.%04d", hertz / HertzPerMegahertz,
                hertz % HertzPerMegahertz / HertzPerFourthDecimal);
  return text;
}

std::optional<int> frequencyOfByte(std::uint8_t byte) { return frequencyOfByteTable()[byte]; }

std::optional<std::uint8_t> byteOfFrequency(int hertz) {
  const auto& table = frequencyOfByteTable();
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    if (table[byte] == hertz) return static_cast<std::uint8_t>(byte);
  return std::nullopt;
}

}  // namespace kavolt
