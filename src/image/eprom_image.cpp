#include "image/eprom_image.hpp"

#include "fatal/fatal_error.hpp"
#include "image/image_file.hpp"
#include "image/image_name.hpp"

namespace kavolt {
namespace {

constexpr std::uint8_t Fill = 255;  // what the radio reads where no channel lies

// Every channel address lies inside the image, below the stamp.
void writeChannelByte(ImageFile& file, std::int16_t address, const FixedField& data) {
  if (address < 0 || address >= StampOffset) fatalError(ErrorCode::BadRecordNumber);
  file.writeByte(address, dataByte(data));
}

}  // namespace

void writeEpromImage(const FixedField& callSign, const ChannelTable& table) {
  PosixFileCalls calls;
  writeEpromImage(callSign, table, calls);
}

void writeEpromImage(const FixedField& callSign, const ChannelTable& table, FileSystemCalls& calls) {
  const Text callText = fieldToText(callSign);
  if (callText.size() != CallSignLength) fatalError(ErrorCode::IllegalFunctionCall);

  // One positioned write per byte, in the old program's order: a new file
  // grows to its full size in the fill pass; stamp and channels overwrite.
  ImageFile file(imageFileName(callSign), calls);
  for (int offset = 0; offset < EpromSize; ++offset) file.writeByte(offset, Fill);
  const Text stamp = upperCase(callText);
  for (int i = 0; i < CallSignLength; ++i)
    file.writeByte(StampOffset + i, static_cast<std::uint8_t>(stamp[static_cast<std::size_t>(i)]));
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelRecord& channel = table.channel(k);
    writeChannelByte(file, channel.txAddress, channel.txData);
    writeChannelByte(file, channel.rxAddress, channel.rxData);
  }
  // An old longer file would keep its tail, and no programmer takes more
  // than 4096 bytes for a 2732: cut it once the image is complete.
  file.cutTo(EpromSize);
  file.close();
}

}  // namespace kavolt
