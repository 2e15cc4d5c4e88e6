// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The radio's channels: 144.3000 to 145.5375 MHz and 145.5500 to
// 146.7875 MHz in steps of 12.5 kHz, 200 frequencies whose data bytes the
// EPROM can hold. Which byte stands for which frequency is found once, on
// first use, by convertChannelPlan itself (the very call that fills the
// image), so that reading an image back and the warnings about a plan's
// entries can never drift from the bytes the program writes. The
// conversion cannot fail for these 200 texts, so no function here ever
// ends the run.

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

// The byte of an entry left empty, as the conversion makes it (9): the
// radio tunes frequencyOfByte of it there (144.4125 MHz, in the beacon
// segment), and transmits there too.
std::uint8_t emptyEntryByte();

// The channels as every message names them: "144.3000 to 146.7875 MHz in
// steps of 12.5 kHz" (the two halves of bytes meet without a gap).
std::string rasterDescription();

}  // namespace kavolt
