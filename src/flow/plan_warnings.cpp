// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/plan_warnings.hpp"

#include <algorithm>
#include <vector>

#include "flow/plan_layout.hpp"
#include "plan/frequency_conversion.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/number_text.hpp"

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

std::string withoutBlanksAround(const Text& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Digits with at most one decimal point, as a frequency in MHz is written:
// anything else (a sign, an exponent, a type mark, quotes, blanks between
// digits, a decimal comma, letters) is read by the number rules, which
// take what they can and stop or skip where a reader would not.
bool plainMegahertz(const std::string& text) {
  const std::size_t point = text.find('.');
  const std::string digits = point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void warnAbout(Notes& warnings, EntrySource source, int channel, bool receive, const FixedField& frequency,
               const FixedField& data, const Text& typed) {
  Text text = fieldToText(frequency);
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return;  // an empty entry: emptyEntriesWarning names it
  const std::uint8_t byte = dataByte(data);
  const std::optional<int> ofByte = frequencyOfByte(byte);
  const std::string asTyped = withoutBlanksAround(typed);
  // A table filled without typed lines: its fields are all there is.
  const bool plain = plainMegahertz(asTyped.empty() ? text : asTyped);
  const bool raster = onRaster(frequency, ofByte);
  if (plain && raster) return;
  const std::string standsFor =
      ofByte ? say("stands for {1} MHz", {megahertzText(*ofByte)}) : say("stands for no channel of this radio");
  Note warning;
  warning.kind = NoteKind::Warning;
  if (source == EntrySource::PlanFile) warning.planLine = entryLine(channel, receive);
  const std::string number = std::to_string(channel);
  const std::string rasterText = rasterDescription();
  const std::string byteText = std::to_string(byte);
  if (plain) {
    warning.text = receive ? say("channel {1} receive \"{2}\" is no channel of this radio ({3}); its byte {4} {5}",
                                 {number, text, rasterText, byteText, standsFor})
                           : say("channel {1} transmit \"{2}\" is no channel of this radio ({3}); its byte {4} {5}",
                                 {number, text, rasterText, byteText, standsFor});
  } else {
    const std::string shown = quotedForMessage(asTyped);
    const std::string value = numberText(readFrequency(frequency));
    const std::string readAs = raster ? value : say("{1}, no channel of this radio ({2})", {value, rasterText});
    warning.text = receive
                       ? say("channel {1} receive {2} is no plain number of MHz and is read as {3}; its byte {4} {5}",
                             {number, shown, readAs, byteText, standsFor})
                       : say("channel {1} transmit {2} is no plain number of MHz and is read as {3}; its byte {4} "
                             "{5}",
                             {number, shown, readAs, byteText, standsFor});
  }
  warnings.push_back(std::move(warning));
}

// "channels 2 to 5, 9, channel 12 transmit and channel 14 receive": runs of
// whole channels as ranges, then the entries empty on their own.
std::string emptyList(const std::vector<int>& channels, const std::vector<std::string>& halves) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < channels.size();) {
    std::size_t end = i;
    while (end + 1 < channels.size() && channels[end + 1] == channels[end] + 1) ++end;
    parts.push_back(end > i ? say("{1} to {2}", {std::to_string(channels[i]), std::to_string(channels[end])})
                            : std::to_string(channels[i]));
    i = end + 1;
  }
  if (!parts.empty()) parts.front() = sayCount(channels.size(), "channel {1}", "channels {1}", {parts.front()});
  parts.insert(parts.end(), halves.begin(), halves.end());
  std::string list = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i)
    list = i + 1 == parts.size() ? say("{1} and {2}", {list, parts[i]}) : say("{1}, {2}", {list, parts[i]});
  return list;
}

}  // namespace

Notes entryWarnings(const ChannelTable& table, const TypedEntries& typed, EntrySource source) {
  Notes warnings;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    warnAbout(warnings, source, k, false, channel.txFrequency, channel.txData, typed.line(k, false));
    warnAbout(warnings, source, k, true, channel.rxFrequency, channel.rxData, typed.line(k, true));
  }
  return warnings;
}

std::optional<Note> emptyEntriesWarning(const ChannelTable& table) {
  std::vector<int> channels;
  std::vector<std::string> halves;
  const auto empty = [](const FixedField& field) { return withoutTrailingBlanks(fieldToText(field)).empty(); };
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    const bool tx = empty(channel.txFrequency), rx = empty(channel.rxFrequency);
    const std::string number = std::to_string(k);
    if (tx && rx) channels.push_back(k);
    else if (tx) halves.push_back(say("channel {1} transmit", {number}));
    else if (rx) halves.push_back(say("channel {1} receive", {number}));
  }
  if (channels.empty() && halves.empty()) return std::nullopt;
  const std::string list = emptyList(channels, halves);
  const std::string tuned = megahertzText(*frequencyOfByte(emptyEntryByte()));
  Note warning;
  warning.kind = NoteKind::Warning;
  // TRANSLATORS: the count is that of the empty channels and halves of a
  // channel that the list names.
  warning.text = sayCount(channels.size() + halves.size(), "{1} is empty: the radio tunes {2} MHz there",
                          "{1} are empty: the radio tunes {2} MHz there", {list, tuned});
  return warning;
}

}  // namespace kavolt
