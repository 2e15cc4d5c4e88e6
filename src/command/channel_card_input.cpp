// SPDX-License-Identifier: GPL-3.0-or-later
// --card: an input's image as a channel card.

#include "command/channel_card_input.hpp"

#include "command/csv_plan.hpp"
#include "command/decoded_image.hpp"
#include "command/image_text.hpp"
#include "command/read_back.hpp"
#include "picture/channel_card.hpp"

namespace kavolt {
namespace {

// Apart from the reading of the input, which may run a plan: the page's
// module needs no unwinding for this part.
std::string cardOfImage(const ImageContents& image, const std::array<ChirpChannelAside, ChannelCount>& asides) {
  ChannelCard card;
  card.callSign = visibleStamp(image.stamp);
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelBytes& bytes = image.channels[static_cast<std::size_t>(k - 1)];
    CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    channel.empty = emptyChannel(bytes);
    channel.transmit = frequencyCell(bytes.tx);
    channel.receive = frequencyCell(bytes.rx);
    channel.shift = shiftCell(bytes);
    channel.name = asides[static_cast<std::size_t>(k - 1)].name;
    channel.tone = asides[static_cast<std::size_t>(k - 1)].tone;
  }
  return channelCardDrawing(card);
}

}  // namespace

CommandOutput channelCardOfInput(const Input& given, const CommandLine& command) {
  auto read = decodeInput(imageOfInput(given, command));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  // A list knows its memories' names and tones, which no image holds; its
  // image was made, so it reads again as it did.
  std::array<ChirpChannelAside, ChannelCount> asides;
  if (given.kind.kind == InputKind::ChirpList) {
    const auto list = readChirpCsv(given.bytes, chirpSelection(command));
    if (const auto* import = std::get_if<ChirpImport>(&list)) asides = import->asides;
  }
  CommandOutput output{cardOfImage(input.contents, asides), std::move(input.notes)};
  if (auto stray = strayWarning(input.contents.strayOffsets)) output.notes.push_back(std::move(*stray));
  return output;
}

}  // namespace kavolt
