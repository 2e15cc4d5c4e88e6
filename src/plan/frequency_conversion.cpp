// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/frequency_conversion.hpp"

#include "textnum/extended.hpp"
#include "textnum/round_to_int16.hpp"
#include "textnum/single_to_text.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt {
namespace {

constexpr std::int16_t DigitsStart = 5;
constexpr std::int16_t DigitsLength = 2;
constexpr std::int16_t UpperBit = 128;

}  // namespace

double readFrequency(const FixedField& frequency) { return textToNumber(fieldToText(frequency)); }

float scaleFrequency(double frequency) {
  // Each operation rounds to the 64-bit significand; only m is stored.
  const Extended shifted = Extended::fromDouble(frequency) + Extended::fromDouble(FrequencyOffset);
  return (shifted / Extended::fromDouble(FrequencyDivisor)).roundToFloat();
}

Text scaledDigits(float scaled) {
  // Exact in extended precision; the one rounding is the store into binary32.
  const float product = (Extended::fromFloat(scaled) * Extended::fromFloat(DigitScale)).roundToFloat();
  return singleToText(product);
}

std::int16_t dataCode(const Text& digits, double frequency) {
  std::int16_t code = roundToInt16(textToNumber(substring(digits, DigitsStart, DigitsLength)));
  if (frequency > UpperBitThreshold) code = static_cast<std::int16_t>(code + UpperBit);
  return code;
}

void convertChannelPlan(ChannelTable& table) {
  // Step by step across both halves of a channel: which faulty text ends
  // the run depends on this order.
  for (int k = 1; k <= ChannelCount; ++k) {
    ChannelRecord& channel = table.channel(k);
    const double fTx = readFrequency(channel.txFrequency);
    const double fRx = readFrequency(channel.rxFrequency);
    const float mTx = scaleFrequency(fTx);
    const float mRx = scaleFrequency(fRx);
    const Text tTx = scaledDigits(mTx);
    const Text tRx = scaledDigits(mRx);
    assignToField(charFromCode(dataCode(tTx, fTx)), channel.txData);
    assignToField(charFromCode(dataCode(tRx, fRx)), channel.rxData);
  }
}

}  // namespace kavolt
