// The radio's 200 raster frequencies and the bytes the conversion gives them.

#include "plan/raster_table.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/frequency_code.hpp"

namespace kavolt {
namespace {

std::uint8_t byteOf(const Text& text) {
  FixedField field(8);
  assignToField(text, field);
  return testing::frequencyToCode(field);
}

// All 200 agree: channel i of the lower band (144.3000 + i x 12.5 kHz)
// gives byte i, channel i of the upper band (145.5500 + i x 12.5 kHz) byte
// 128 + i, and the table gives each byte's frequency back.
TEST(RasterTable, EveryFrequencyGivesItsOwnByteAndBack) {
  const auto frequencies = rasterFrequencies();
  ASSERT_EQ(frequencies.size(), static_cast<std::size_t>(RasterFrequencyCount));
  EXPECT_EQ(frequencies.front(), "144.3000");
  EXPECT_EQ(frequencies[99], "145.5375");
  EXPECT_EQ(frequencies[100], "145.5500");
  EXPECT_EQ(frequencies.back(), "146.7875");
  std::set<int> bytes;
  for (int i = 0; i < RasterFrequencyCount; ++i) {
    const Text& frequency = frequencies[static_cast<std::size_t>(i)];
    SCOPED_TRACE(frequency);
    const int expected = i < 100 ? i : 128 + (i - 100);
    EXPECT_EQ(byteOf(frequency), expected);
    EXPECT_EQ(rasterFrequencyOf(static_cast<std::uint8_t>(expected)), frequency);
    bytes.insert(expected);
  }
  EXPECT_EQ(bytes.size(), 200u);  // no two share a byte
}

TEST(RasterTable, BytesNoRasterFrequencyGivesStandForNone) {
  // 100 to 127 and 228 to 255: the digit pair never passes 99.
  for (int byte : {100, 127, 228, 255}) EXPECT_EQ(rasterFrequencyOf(static_cast<std::uint8_t>(byte)), std::nullopt);
  // The byte of an empty entry (9) stands for a raster frequency, as it is one.
  EXPECT_EQ(rasterFrequencyOf(9), "144.4125");
}

}  // namespace
}  // namespace kavolt
