// SPDX-License-Identifier: GPL-3.0-or-later
// --card: an input's image as a channel card.

#include "command/channel_card_input.hpp"

#include "command/decoded_image.hpp"
#include "command/image_text.hpp"
#include "command/read_back.hpp"
#include "picture/channel_card.hpp"

namespace kavolt {
namespace {

// Apart from the reading of the input, which may run a plan: the page's
// module needs no unwinding for this part.
std::string cardOfImage(const ImageContents& image) {
  ChannelCard card;
  card.callSign = visibleStamp(image.stamp);
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytes = image.channels[static_cast<std::size_t>(k - 1)];
    CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    channel.empty = emptyChannel(bytes);
    channel.transmit = frequencyCell(bytes.tx);
    channel.receive = frequencyCell(bytes.rx);
    channel.shift = shiftCell(bytes);
  }
  return channelCardDrawing(card);
}

}  // namespace

CommandOutput channelCardOfInput(const Input& given, const CommandLine& command) {
  auto read = decodeInput(imageOfInput(given, command));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  CommandOutput output{cardOfImage(input.contents), std::move(input.notes)};
  if (auto stray = strayWarning(input.contents.strayOffsets)) output.notes.push_back(std::move(*stray));
  return output;
}

}  // namespace kavolt
