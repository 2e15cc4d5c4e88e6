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

void warnAbout(Notes& warnings, EntrySource source, int channel, bool receive,
               const FixedField& frequency, const FixedField& data) {
  Text text = fieldToText(frequency);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return;  // an unused channel
  const std::uint8_t byte = dataByte(data);
  const std::optional<int> ofByte = frequencyOfByte(byte);
  if (onRaster(frequency, ofByte)) return;
  const std::string standsFor = ofByte ? say("stands for {1} MHz", {megahertzText(*ofByte)})
                                       : say("stands for no channel of this radio");
  Note warning;
  warning.kind = NoteKind::Warning;
  if (source == EntrySource::PlanFile) warning.planLine = entryLine(channel, receive);
  const std::string number = std::to_string(channel);
  const std::string raster = rasterDescription();
  const std::string byteText = std::to_string(byte);
  warning.text =
      receive ? say("channel {1} receive \"{2}\" is no channel of this radio ({3}); its byte {4} {5}",
                    {number, text, raster, byteText, standsFor})
              : say("channel {1} transmit \"{2}\" is no channel of this radio ({3}); its byte {4} {5}",
                    {number, text, raster, byteText, standsFor});
  warnings.push_back(std::move(warning));
}

}  // namespace

Notes offRasterWarnings(const ChannelTable& table, EntrySource source) {
  Notes warnings;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    warnAbout(warnings, source, k, false, channel.txFrequency, channel.txData);
    warnAbout(warnings, source, k, true, channel.rxFrequency, channel.rxData);
  }
  return warnings;
}

}  // namespace kavolt
