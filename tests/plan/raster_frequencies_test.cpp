// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/raster_frequencies.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "plan/frequency_conversion.hpp"
#include "support/frequency_code.hpp"

namespace kavolt {
namespace {

std::uint8_t convertedByte(const std::string& text) {
  FixedField entry(8);
  assignToField(text, entry);
  return testing::frequencyToCode(entry);
}

// The heart of reading back: a byte shown as a frequency must be the byte
// that typing that frequency gives, for every channel of the radio.
TEST(RasterFrequencies, EveryRasterFrequencyReadsBackAsItself) {
  for (const int hertz : rasterFrequencies()) {
    const std::uint8_t byte = convertedByte(megahertzText(hertz));
    EXPECT_EQ(frequencyOfByte(byte), hertz) << megahertzText(hertz) << " gives byte " << int{byte};
    EXPECT_EQ(byteOfFrequency(hertz), byte) << megahertzText(hertz);
  }
}

// The lower half fills bytes 0 to 99 in steps, the upper half 128 to 227
// (bit 7 set above 145.538 MHz): a changed constant or precision in the
// conversion moves some frequency off its byte.
TEST(RasterFrequencies, StepNumberIsTheByteWithBit7ForTheUpperHalf) {
  for (int step = 0; step < RasterStepsPerHalf; ++step) {
    EXPECT_EQ(byteOfFrequency(LowerHalfStartHertz + step * RasterStepHertz), step);
    EXPECT_EQ(byteOfFrequency(UpperHalfStartHertz + step * RasterStepHertz), 128 + step);
  }
}

TEST(RasterFrequencies, TheBandEdgesInOrder) {
  const auto& raster = rasterFrequencies();
  EXPECT_EQ(megahertzText(raster.front()), "144.3000");
  EXPECT_EQ(megahertzText(raster[99]), "145.5375");
  EXPECT_EQ(megahertzText(raster[100]), "145.5500");
  EXPECT_EQ(megahertzText(raster.back()), "146.7875");
  EXPECT_TRUE(std::is_sorted(raster.begin(), raster.end()));
}

TEST(RasterFrequencies, NoOtherByteStandsForAFrequency) {
  int withFrequency = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = byte < 100 || (byte >= 128 && byte < 228);
    EXPECT_EQ(frequencyOfByte(static_cast<std::uint8_t>(byte)).has_value(), expected) << "byte " << byte;
    withFrequency += frequencyOfByte(static_cast<std::uint8_t>(byte)).has_value();
  }
  EXPECT_EQ(withFrequency, RasterSize);  // 200 frequencies, 200 distinct bytes
}

TEST(RasterFrequencies, AnEmptyEntryGivesTheByteOf144_4125) {
  EXPECT_EQ(convertedByte(""), 9);
  EXPECT_EQ(frequencyOfByte(9), 144412500);
}

TEST(RasterFrequencies, OffTheRasterHasNoByte) {
  struct Case {
    int hertz;
    const char* why;
  } const cases[] = {
      {144287500, "one step below the band"},
      {146800000, "one step above the band"},
      {145006250, "half a step: between two channels"},
      {145000100, "100 Hz off a channel"},
      {0, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(byteOfFrequency(c.hertz), std::nullopt) << c.why;
}

TEST(RasterFrequencies, MegahertzTextHasFourDecimalsInEightCharacters) {
  struct Case {
    int hertz;
    const char* text;
    const char* why;
    // clang-format off
  } const cases[] = {
      {144300000, "144.3000", "band edge, trailing zeros kept"},
      {145537500, "145.5375", "top of the lower half"},
      {145550000, "145.5500", "bottom of the upper half"},
      {146787500, "146.7875", "band edge"},
      {145012500, "145.0125", "a zero right after the point"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(megahertzText(c.hertz), c.text) << c.why;
}

// An empty channel is no silence: the radio tunes the empty entry's byte,
// which stands for a frequency in the beacon segment.
TEST(RasterFrequencies, AnEmptyEntryTunes144Point4125) {
  EXPECT_EQ(emptyEntryByte(), 9);
  EXPECT_EQ(frequencyOfByte(emptyEntryByte()), 144412500);
}

}  // namespace
}  // namespace kavolt
