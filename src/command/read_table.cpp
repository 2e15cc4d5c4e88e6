// SPDX-License-Identifier: GPL-3.0-or-later
// --read: the image's call sign, checksums and channels as a table.

#include "command/decoded_image.hpp"
#include "command/image_text.hpp"
#include "command/read_back.hpp"
#include "image/image_checksums.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/note.hpp"

namespace kavolt {
CommandOutput describeImage(const Input& given, const CommandLine& command) {
  auto read = decodeInput(imageOfInput(given, command));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  const ImageContents& image = input.contents;
  CommandOutput output{say("Call: {1}\nImage: {2}\n", {visibleStamp(image.stamp), checksumText(input.bytes)}),
                       std::move(input.notes)};
  if (auto stray = strayWarning(image.strayOffsets)) output.notes.push_back(std::move(*stray));
  // TRANSLATORS: the heads of --read's table; Dutch takes the entry screen's
  // own words (kanaal, Zenden, Ontvangen, shift).
  output.out += tableRow({{say("channel"), NumberColumnWidth, true},
                          {say("transmit"), ByteCellWidth},
                          {say("receive"), ByteCellWidth},
                          {say("shift")}});
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& channel = image.channels[static_cast<std::size_t>(k - 1)];
    output.out += tableRow({{std::to_string(k), NumberColumnWidth, true},
                            {byteCell(channel.tx), ByteCellWidth},
                            {byteCell(channel.rx), ByteCellWidth},
                            {shiftCell(channel)}});
  }
  return output;
}

}  // namespace kavolt
