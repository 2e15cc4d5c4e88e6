// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_layout.hpp"

#include "fatal/fatal_error.hpp"
#include "image/eprom_image.hpp"

namespace kavolt {
namespace {

// Every channel address lies inside the image, below the stamp.
int channelOffset(std::int16_t address) {
  // With the stamp at 4089, 4088 is the highest address let through; 4089 would overwrite the
  // stamp's first character.
  if (address < 0 || address >= StampOffset) fatalError(ErrorCode::BadRecordNumber);
  return address;
}

}  // namespace

void checkStampField(const FixedField& callSign) {
  if (fieldToText(callSign).size() != CallSignLength) fatalError(ErrorCode::IllegalFunctionCall);
}

void forEachImageWrite(const FixedField& callSign, const ChannelTable& table,
                       const std::function<void(int offset, std::uint8_t byte)>& write) {
  // Checked before the first write, so that a bad call sign ends the run with no byte passed on. A
  // bad channel address is found later, after the fill and the stamp have gone out.
  checkStampField(callSign);
  // The fill has to come first: run later, it would wipe out the stamp and the channels.
  for (int offset = 0; offset < EpromSize; ++offset) write(offset, UnprogrammedByte);
  const Text stamp = upperCase(fieldToText(callSign));
  for (int i = 0; i < CallSignLength; ++i)
    write(StampOffset + i, static_cast<std::uint8_t>(stamp[static_cast<std::size_t>(i)]));
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    write(channelOffset(channel.txAddress), dataByte(channel.txData));
    write(channelOffset(channel.rxAddress), dataByte(channel.rxData));
  }
}

std::string imageBytes(const FixedField& callSign, const ChannelTable& table) {
  std::string bytes(EpromSize, static_cast<char>(UnprogrammedByte));
  // Offsets come more than once, and the last byte written to one stays, as in the file.
  forEachImageWrite(callSign, table, [&](int offset, std::uint8_t byte) {
    bytes[static_cast<std::size_t>(offset)] = static_cast<char>(byte);
  });
  return bytes;
}

}  // namespace kavolt
