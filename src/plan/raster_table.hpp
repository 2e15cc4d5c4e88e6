#pragma once
// The radio's channels: 144.3000 to 145.5375 MHz and 145.5500 to
// 146.7875 MHz in steps of 12.5 kHz, 200 frequencies whose data bytes the
// EPROM can hold. Which byte stands for which frequency is found once, on
// first use, by convertChannelPlan itself (the very call that fills the
// image), so that the table can never drift from the bytes the program
// writes. The conversion cannot fail for these 200 texts, so neither
// function ever ends the run.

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
