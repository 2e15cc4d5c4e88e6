// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frequency text to EPROM data byte: a fixed chain of number and text
// operations whose every precision and constant shows in the byte. The
// frequency is offset and divided in extended precision, stored in binary32,
// scaled by 1000 into binary32 again, written as a number text, and two
// digits of that text (the synthesiser's channel step) become the byte, with
// bit 7 set above the band's upper-bit threshold.

#include <cstdint>

#include "plan/channel_table.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// binary32 values widened, not the binary64 values nearest to 10.7 and
// 145.538: the bytes depend on the difference.
inline constexpr double FrequencyOffset = 10.69999980926513671875;
inline constexpr double FrequencyDivisor = 1.25;
inline constexpr float DigitScale = 1000.0f;
inline constexpr double UpperBitThreshold = 145.537994384765625;
static_assert(FrequencyOffset == static_cast<double>(10.7f));
static_assert(UpperBitThreshold == static_cast<double>(145.538f));

// The chain for one frequency field, step by step. Each step that can fail
// ends the run through fatalError: "Overflow" or "Type mismatch" when the
// text is read, "Overflow" when a binary32 store would exceed its range.

// The field's whole text (trailing blanks included) read as a number.
double readFrequency(const FixedField& frequency);
// (f + offset) / divisor in extended precision, stored in binary32.
float scaleFrequency(double frequency);
// m × 1000 stored in binary32, written as a number text.
Text scaledDigits(float scaled);
// The two characters from character 5 of the number text, read back and
// rounded to an integer; 128 more above the threshold. Always 0 to 227.
std::int16_t dataCode(const Text& digits, double frequency);

// Writes txData and rxData of channels 1 to 20 from their frequency texts,
// channel by channel, transmit before receive at each step. A faulty text
// ends the run; the first one met in that order decides the error.
void convertChannelPlan(ChannelTable& table);

}  // namespace kavolt
