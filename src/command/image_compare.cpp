// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_compare.hpp"

#include <cstdio>
#include <vector>

#include "command/image_input.hpp"
#include "command/image_text.hpp"
#include "fatal/exit_status.hpp"
#include "image/eprom_image.hpp"
#include "plan/channel_table.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"
#include "textnum/translation.hpp"

namespace kavolt {
namespace {

// Compares two images in two passes over their offsets. The first follows the address map channel
// by channel and marks each offset it visits; the second takes the unmarked offsets in rising
// order, as stamp or fill. Both write rows of the same columns, and compareImages puts a head
// above them only if there are any. byteAt does not check its offset, so both images must be whole
// before differences is called.
std::uint8_t byteAt(const std::string& image, int offset) {
  // Where char is signed, byte 255 would otherwise widen to -1 and not to 255.
  return static_cast<std::uint8_t>(image[static_cast<std::size_t>(offset)]);
}

// What the offset is: "channel 20 transmit" is the longest, as is its Dutch.
constexpr std::size_t WhatColumnWidth = 19;

// Columns as the --read table has them.
std::string row(const std::string& offset, const std::string& what, const std::string& a, const std::string& b) {
  // The last cell has no width, so nothing pads the end of the line.
  return tableRow({{offset, NumberColumnWidth, true}, {what, WhatColumnWidth}, {a, ByteCellWidth}, {b}});
}

std::string row(int offset, const std::string& what, const std::string& a, const std::string& b) {
  return row(std::to_string(offset), what, a, b);
}

// The end is exclusive: the last stamp byte is at StampOffset + CallSignLength - 1.
bool inStamp(int offset) { return offset >= StampOffset && offset < StampOffset + CallSignLength; }

// Outside the channels: the byte, and for the stamp its character.
std::string otherCell(const std::string& image, int offset) {
  char cell[24];
  std::snprintf(cell, sizeof cell, "%3u", byteAt(image, offset));
  if (!inStamp(offset)) return cell;
  // The quoted character goes through visibleByte, so a control byte in the stamp shows as \xNN
  // and does not reach the terminal.
  return std::string(cell) + "  '" + visibleByte(image[static_cast<std::size_t>(offset)]) + "'";
}

std::string differences(const std::string& a, const std::string& b) {
  // This table is filled only for its addresses, which tell where each channel's two bytes lie; it
  // holds nothing of either image.
  ChannelTable addresses;
  fillAddressMap(addresses);
  std::vector<bool> channelOffset(EpromSize, false);
  std::string rows;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = addresses.channel(k);
    // The texts are only marked for translation here; say translates them below, once the channel
    // number is known.
    for (const auto& [offset, what] :
         {std::pair<int, const char*>{channel.txAddress, translatable("channel {1} transmit")},
          std::pair<int, const char*>{channel.rxAddress, translatable("channel {1} receive")}}) {
      // Marked whether or not the bytes differ, so the second pass sees only offsets that belong
      // to no channel.
      channelOffset[static_cast<std::size_t>(offset)] = true;
      if (byteAt(a, offset) != byteAt(b, offset))
        rows += row(offset, say(what, {std::to_string(k)}), byteCell(byteAt(a, offset)), byteCell(byteAt(b, offset)));
    }
  }
  for (int offset = 0; offset < EpromSize; ++offset)
    if (!channelOffset[static_cast<std::size_t>(offset)] && byteAt(a, offset) != byteAt(b, offset))
      rows += row(offset, inStamp(offset) ? say("stamp") : say("fill"), otherCell(a, offset), otherCell(b, offset));
  return rows;
}

}  // namespace

CommandOutput compareImages(const std::string& nameA, const ImageInput& a, const std::string& nameB,
                            const ImageInput& b) {
  Notes notes = a.notes;
  append(notes, b.notes);
  // Tested after both inputs' notes are joined, so if both fail, both reasons are shown. The
  // status is ExitTrouble whatever failureStatus the inputs carry, which keeps it apart from the
  // one for images that differ.
  if (!a.image || !b.image) return failedWith(std::move(notes), ExitTrouble);
  const std::string rows = differences(*a.image, *b.image);
  const int status = rows.empty() ? ExitSuccess : ExitDifferent;
  if (rows.empty()) return {"", std::move(notes), status};
  // The names as every message shows them: a name is no control sequence.
  return {row(say("offset"), say("what"), shownName(nameA), shownName(nameB)) + rows, std::move(notes), status};
}

}  // namespace kavolt
