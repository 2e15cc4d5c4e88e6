// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/decoded_image.hpp"

#include "plan/raster_frequencies.hpp"

namespace kavolt {
namespace {

// Turns an input's image into channel bytes, stamp and stray offsets, then turns those bytes into
// frequencies. decodeInput runs first and hands an input's failure on as finished command output.
// Its ImageContents then feed strayWarning and channelFrequencies, which share no state. Both
// report through notes, which the caller joins to the input's own.
constexpr std::size_t MaxOffsetsNamed = 12;

}  // namespace

std::variant<DecodedImage, CommandOutput> decodeInput(ImageInput input) {
  // The input's own exit status goes along, so a failure found while reading it keeps its status
  // here.
  if (!input.image) return failedWith(std::move(input.notes), input.failureStatus);
  const std::optional<ImageContents> contents = decodeImage(*input.image);
  return DecodedImage{std::move(*input.image), *contents, std::move(input.notes)};
}

std::optional<Note> strayWarning(const std::vector<int>& offsets, const std::string& consequence) {
  if (offsets.empty()) return std::nullopt;
  std::string list;
  // Names at most 12 offsets, with a comma before each but the first; 15 offsets give 12 of them
  // and " and 3 more".
  for (std::size_t i = 0; i < offsets.size() && i < MaxOffsetsNamed; ++i)
    list += (i == 0 ? "" : ", ") + std::to_string(offsets[i]);
  if (offsets.size() > MaxOffsetsNamed)
    list += say(" and {1} more", {std::to_string(offsets.size() - MaxOffsetsNamed)});
  const std::string count = std::to_string(offsets.size());
  return Note{
      NoteKind::Warning, "", 0, 0,
      sayCount(offsets.size(), "{1} byte outside the channels and the stamp not 255, at offset {2}{3}",
               "{1} bytes outside the channels and the stamp not 255, at offsets {2}{3}", {count, list, consequence})};
}

bool emptyChannel(const ChannelBytes& bytes) { return bytes.tx == emptyEntryByte() && bytes.rx == emptyEntryByte(); }

std::variant<ChannelFrequencyTable, Notes> channelFrequencies(const ImageContents& image) {
  ChannelFrequencyTable table;
  Notes refusals;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytes = image.channels[static_cast<std::size_t>(k - 1)];
    ChannelFrequencies& channel = table[static_cast<std::size_t>(k - 1)];
    // This test has to come before the lookup: the empty entry's byte does have a frequency, so
    // without it an unused channel would come out as one somebody chose. The channel's table entry
    // stays as it was made.
    if (emptyChannel(bytes)) continue;
    channel = {frequencyOfByte(bytes.tx), frequencyOfByte(bytes.rx)};
    const auto refuse = [&](bool receive, std::uint8_t byte) {
      const std::string number = std::to_string(k);
      const std::string byteText = std::to_string(byte);
      refusals.push_back({NoteKind::Error, "", 0, 0,
                          receive
                              ? say("channel {1} receive: byte {2} cannot come from any entry", {number, byteText})
                              : say("channel {1} transmit: byte {2} cannot come from any entry", {number, byteText})});
    };
    // Both directions are tested and the loop runs on, so a channel can give two notes and one run
    // reports every byte that no entry gives.
    if (!channel.txHertz) refuse(false, bytes.tx);
    if (!channel.rxHertz) refuse(true, bytes.rx);
  }
  // One refusal is enough to withhold the whole table; a caller never gets a partly filled one.
  if (!refusals.empty()) return refusals;
  return table;
}

}  // namespace kavolt
