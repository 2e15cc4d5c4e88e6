// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_contents.hpp"

namespace kavolt {

// Takes an image of exactly EpromSize bytes apart, at the channel addresses that fillAddressMap
// enters into a local table. Offsets used by a channel or the stamp are marked on the way; the
// last pass reports the unmarked ones that do not hold the fill, in ascending order.
std::optional<ImageContents> decodeImage(std::string_view bytes) {
  if (bytes.size() != EpromSize) return std::nullopt;
  const auto byteAt = [&](int offset) { return static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(offset)]); };

  ChannelTable addresses;
  fillAddressMap(addresses);
  ImageContents contents;
  // Offsets the program writes on purpose; the rest must still be the fill.
  std::array<bool, EpromSize> written{};
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = addresses.channel(k);
    // Both addresses index the arrays unchecked: fillAddressMap has to keep them from 0 to
    // EpromSize - 1.
    contents.channels[static_cast<std::size_t>(k - 1)] = {byteAt(channel.txAddress), byteAt(channel.rxAddress)};
    written[static_cast<std::size_t>(channel.txAddress)] = written[static_cast<std::size_t>(channel.rxAddress)] = true;
  }
  contents.stamp = std::string(bytes.substr(StampOffset, CallSignLength));
  for (int offset = StampOffset; offset < StampOffset + CallSignLength; ++offset)
    written[static_cast<std::size_t>(offset)] = true;
  for (int offset = 0; offset < EpromSize; ++offset)
    if (!written[static_cast<std::size_t>(offset)] && byteAt(offset) != UnprogrammedByte)
      contents.strayOffsets.push_back(offset);
  return contents;
}

}  // namespace kavolt
