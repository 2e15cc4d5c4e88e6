// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/eprom_image.hpp"

#include "image/image_file.hpp"
#include "image/image_layout.hpp"
#include "image/image_name.hpp"

namespace kavolt {

void writeEpromImage(const FixedField& callSign, const ChannelTable& table, ImageWait& wait) {
  PosixFileCalls calls;
  writeEpromImage(callSign, table, calls, wait);
}

void writeEpromImage(const FixedField& callSign, const ChannelTable& table, FileSystemCalls& calls, ImageWait& wait) {
  checkStampField(callSign);
  // One positioned write per byte, in the old program's order: a new file
  // grows to its full size in the fill pass; stamp and channels overwrite.
  ImageFile file(imageFileName(callSign), calls, wait);
  forEachImageWrite(callSign, table, [&](int offset, std::uint8_t byte) { file.writeByte(offset, byte); });
  // An old longer file would keep its tail, and no programmer takes more
  // than 4096 bytes for a 2732: cut it once the image is complete.
  file.cutTo(EpromSize);
  file.close();
}

}  // namespace kavolt
