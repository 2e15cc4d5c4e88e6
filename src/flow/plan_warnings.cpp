// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/plan_warnings.hpp"

#include "flow/plan_layout.hpp"
#include "plan/frequency_conversion.hpp"
#include "plan/raster_frequencies.hpp"

namespace kavolt {
namespace {

// The entry's value is a raster frequency exactly when it equals the value
// of the raster frequency its own byte stands for: equal values give equal
// bytes, and no two raster frequencies share one.
bool onRaster(const FixedField& frequency, const std::optional<int>& ofByte) {
  if (!ofByte) return false;
  FixedField raster(FrequencyFieldLength);
  assignToField(megahertzText(*ofByte), raster);
  return readFrequency(frequency) == readFrequency(raster);
}

void warnAbout(std::vector<std::string>& warnings, EntrySource source, int channel, bool receive,
               const FixedField& frequency, const FixedField& data) {
  Text text = fieldToText(frequency);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return;  // an unused channel
  const std::uint8_t byte = dataByte(data);
  const std::optional<int> ofByte = frequencyOfByte(byte);
  if (onRaster(frequency, ofByte)) return;
  const std::string standsFor =
      ofByte ? "stands for " + megahertzText(*ofByte) + " MHz" : "stands for no channel of this radio";
  const std::string place =
      source == EntrySource::PlanFile ? "plan line " + std::to_string(entryLine(channel, receive)) + ": " : "";
  warnings.push_back(place + "warning: channel " + std::to_string(channel) + (receive ? " receive" : " transmit") +
                     " \"" + text + "\" is no channel of this radio (" + rasterDescription() + "); its byte " +
                     std::to_string(byte) + " " + standsFor);
}

}  // namespace

std::vector<std::string> offRasterWarnings(const ChannelTable& table, EntrySource source) {
  std::vector<std::string> warnings;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    warnAbout(warnings, source, k, false, channel.txFrequency, channel.txData);
    warnAbout(warnings, source, k, true, channel.rxFrequency, channel.rxData);
  }
  return warnings;
}

}  // namespace kavolt
