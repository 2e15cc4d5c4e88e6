// SPDX-License-Identifier: GPL-3.0-or-later
// --card: an input's image as a channel card.

#include "command/channel_card.hpp"
#include "command/decoded_image.hpp"
#include "command/image_text.hpp"
#include "command/read_back.hpp"

namespace kavolt {

CommandOutput channelCardOfInput(std::string_view bytes, const CommandLine& command) {
  auto read = decodeInput(imageOfInput(bytes, command));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  const ImageContents& image = input.contents;
  ChannelCard card;
  card.callSign = visibleStamp(image.stamp);
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytesOfChannel = image.channels[static_cast<std::size_t>(k - 1)];
    CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    channel.empty = emptyChannel(bytesOfChannel);
    channel.transmit = frequencyCell(bytesOfChannel.tx);
    channel.receive = frequencyCell(bytesOfChannel.rx);
    channel.shift = shiftCell(bytesOfChannel);
  }
  CommandOutput output{channelCardDrawing(card), std::move(input.notes)};
  if (auto stray = strayWarning(image.strayOffsets)) output.notes.push_back(std::move(*stray));
  return output;
}

}  // namespace kavolt
