// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an image must hold, written out as the converted radio is wired,
// apart from the program's own address table: a test that builds its
// expected image from here catches a wrong address in the program, and one
// wrong fact here fails every test that uses it.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kavolt::testing {

// Channel k's receive byte is at ReceiveOffsets[k - 1]: the channel switch
// drives A0 to A7 (one line each for channels 1 to 8), A8 and A9 (9 and 10),
// and A11 for the upper ten.
inline constexpr std::array<int, 20> ReceiveOffsets = {128,  64,   32,   16,   8,    4,    2,    1,    256,  512,
                                                       2176, 2112, 2080, 2064, 2056, 2052, 2050, 2049, 2304, 2560};
// Transmitting raises A10: the transmit byte lies this far above.
inline constexpr int TransmitLift = 1024;
inline constexpr int ImageSize = 4096;
// The call sign, blank-filled to six characters, in the six bytes before
// the last.
inline constexpr int StampStart = 4089;
// The byte of an empty entry.
inline constexpr int EmptyEntryCode = 9;

inline int receiveOffset(int channel) { return ReceiveOffsets[static_cast<std::size_t>(channel - 1)]; }
inline int transmitOffset(int channel) { return receiveOffset(channel) + TransmitLift; }

// The image a run makes for the call sign `stamp` when channel k's transmit
// and receive bytes are `channelBytes[k - 1]`; channels not given have the
// bytes of empty entries; every other byte is 255.
std::string expectedImage(const std::string& stamp, const std::vector<std::pair<int, int>>& channelBytes);

// The typical run's image: PA0XXX, channel 1 on 145.000 MHz transmit and
// 145.600 MHz receive (bytes 56 and 132), the others empty.
std::string typicalImage();

}  // namespace kavolt::testing
