#pragma once
// The radio's channel raster: 12.5 kHz steps from 144.3000 to 146.7875 MHz,
// 200 frequencies in all. Which data byte stands for which of them is found
// by running the frequency conversion itself over every raster frequency,
// once, so that reading an image back can never disagree with making one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kavolt {

inline constexpr int RasterStepHertz = 12500;
inline constexpr int RasterStepsPerHalf = 100;
inline constexpr int LowerHalfStartHertz = 144300000;  // bytes 0 to 99
inline constexpr int UpperHalfStartHertz = 145550000;  // bytes 128 to 227
inline constexpr int RasterSize = 2 * RasterStepsPerHalf;

// All 200 raster frequencies in hertz, lowest first.
const std::array<int, RasterSize>& rasterFrequencies();

// A frequency in MHz with four decimals, "145.6000": eight characters, as
// the entry screen keeps them. `hertz` must be a multiple of 100.
std::string megahertzText(int hertz);

// The raster frequency whose entry gives `byte`; none for a byte that no
// entry can give (100 to 127, 228 to 255).
std::optional<int> frequencyOfByte(std::uint8_t byte);
// The byte an entry of this frequency gives; none off the raster.
std::optional<std::uint8_t> byteOfFrequency(int hertz);

}  // namespace kavolt
