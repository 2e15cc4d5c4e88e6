// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/expected_image.hpp"

namespace kavolt::testing {

std::string expectedImage(const std::string& stamp, const std::vector<std::pair<int, int>>& channelBytes) {
  // Bytes that no channel or stamp overwrites below stay at 255.
  std::string image(ImageSize, '\xFF');
  for (int k = 1; k <= 20; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    // Channels past the end of the list get 9 twice. For channel 1 with {56, 132}, 132 goes to
    // offset 128 and 56 to 1152.
    const auto [tx, rx] = index < channelBytes.size() ? channelBytes[index] : std::pair{EmptyEntryCode, EmptyEntryCode};
    image[static_cast<std::size_t>(receiveOffset(k))] = static_cast<char>(rx);
    image[static_cast<std::size_t>(transmitOffset(k))] = static_cast<char>(tx);
  }
  // The stamp must come already blank-filled to six characters, filling 4089 to 4094.
  image.replace(StampStart, stamp.size(), stamp);
  return image;
}

std::string typicalImage() { return expectedImage("PA0XXX", {{56, 132}}); }

}  // namespace kavolt::testing
