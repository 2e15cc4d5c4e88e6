#pragma once
// The radio's channels: 144.3000 to 145.5375 MHz and 145.5500 to
// 146.7875 MHz in steps of 12.5 kHz, 200 frequencies whose data bytes the
// EPROM can hold. Which byte stands for which frequency is found once by
// the frequency conversion itself, so that the table can never drift from
// the bytes the program writes.

#include <cstdint>
#include <optional>
#include <span>

#include "textnum/text.hpp"

namespace kavolt {

inline constexpr int RasterFrequencyCount = 200;

// The 200 frequencies as eight-character texts, lowest first: "144.3000",
// "144.3125", ... "146.7875".
std::span<const Text> rasterFrequencies();

// The frequency whose data byte is `byte`, as its text; none for a byte
// that no frequency of the raster gives.
std::optional<Text> rasterFrequencyOf(std::uint8_t byte);

}  // namespace kavolt
