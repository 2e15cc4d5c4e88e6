// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_compare.hpp"

#include <cstdio>
#include <vector>

#include "command/image_input.hpp"
#include "command/image_text.hpp"
#include "fatal/exit_status.hpp"
#include "image/eprom_image.hpp"
#include "plan/channel_table.hpp"

namespace kavolt {
namespace {

std::uint8_t byteAt(const std::string& image, int offset) {
  return static_cast<std::uint8_t>(image[static_cast<std::size_t>(offset)]);
}

std::string padded(std::string text, std::size_t width, bool right = false) {
  if (text.size() < width) text.insert(right ? 0 : text.size(), width - text.size(), ' ');
  return text;
}

// Columns as the --read table has them: a byte cell takes 17 characters.
std::string row(const std::string& offset, const std::string& what, const std::string& a, const std::string& b) {
  return padded(offset, 6, true) + "  " + padded(what, 19) + "  " + padded(a, 17) + "  " + b + "\n";
}

std::string row(int offset, const std::string& what, const std::string& a, const std::string& b) {
  return row(std::to_string(offset), what, a, b);
}

bool inStamp(int offset) { return offset >= StampOffset && offset < StampOffset + CallSignLength; }

// Outside the channels: the byte, and for the stamp its character.
std::string otherCell(const std::string& image, int offset) {
  char cell[24];
  std::snprintf(cell, sizeof cell, "%3u", byteAt(image, offset));
  if (!inStamp(offset)) return cell;
  return std::string(cell) + "  '" + visibleByte(image[static_cast<std::size_t>(offset)]) + "'";
}

std::string differences(const std::string& a, const std::string& b) {
  ChannelTable addresses;
  fillAddressMap(addresses);
  std::vector<bool> channelOffset(EpromSize, false);
  std::string rows;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = addresses.channel(k);
    for (const auto& [offset, direction] : {std::pair<int, const char*>{channel.txAddress, " transmit"},
                                            std::pair<int, const char*>{channel.rxAddress, " receive"}}) {
      channelOffset[static_cast<std::size_t>(offset)] = true;
      if (byteAt(a, offset) != byteAt(b, offset))
        rows += row(offset, "channel " + std::to_string(k) + direction, byteCell(byteAt(a, offset)),
                    byteCell(byteAt(b, offset)));
    }
  }
  for (int offset = 0; offset < EpromSize; ++offset)
    if (!channelOffset[static_cast<std::size_t>(offset)] && byteAt(a, offset) != byteAt(b, offset))
      rows += row(offset, inStamp(offset) ? "stamp" : "fill", otherCell(a, offset), otherCell(b, offset));
  return rows;
}

}  // namespace

CommandOutput compareImages(const std::string& nameA, const ImageInput& a, const std::string& nameB,
                            const ImageInput& b) {
  const std::string messages = a.messages + b.messages;
  if (!a.image || !b.image) return {"", messages, ExitTrouble};
  const std::string rows = differences(*a.image, *b.image);
  const int status = rows.empty() ? ExitSuccess : ExitDifferent;
  if (rows.empty()) return {"", messages, status};
  return {row("offset", "what", nameA, nameB) + rows, messages, status};
}

}  // namespace kavolt
