// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input's image decoded into what it holds, as every option that reads
// an image back starts: the channels' bytes, the stamp, and the bytes
// outside both that are not the blank chip's.

#include <string>
#include <variant>
#include <vector>

#include "command/command_output.hpp"
#include "command/image_input.hpp"
#include "image/image_contents.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {

struct DecodedImage {
  std::string bytes;
  ImageContents contents;
  Notes notes;  // the input's warnings
};

// The decoded image, or the output that says why there is none.
std::variant<DecodedImage, CommandOutput> decodeInput(ImageInput input);

// The warning about bytes outside the channels and the stamp that are not
// 255, if there are any; `consequence` follows the list of offsets: what
// they mean for the output.
std::optional<Note> strayWarning(const std::vector<int>& offsets, const std::string& consequence = "");

// A channel whose two bytes are those of empty entries: the radio tunes
// the empty entry's frequency there, but no one chose it.
bool emptyChannel(const ChannelBytes& bytes);

// Every channel byte's frequency, or a note for each byte that no entry can
// give (such an image cannot be made again from a plan). An empty channel
// has none: a plan or a CHIRP list leaves it empty, which gives its bytes
// again.
std::variant<ChannelFrequencyTable, Notes> channelFrequencies(const ImageContents& image);

}  // namespace kavolt
