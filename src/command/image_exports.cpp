// SPDX-License-Identifier: GPL-3.0-or-later
// --csv, --hex and --srec: the image in the forms other tools read.

#include "command/decoded_image.hpp"
#include "command/read_back.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// Each export reads the input as an image, stops with the reader's own output if there is none,
// and otherwise writes the result with the input's warnings. Only the CSV export needs the
// channels' meaning, so it alone can fail on an image that was read; the two record formats carry
// the bytes as they are.
CommandOutput csvFromImage(const Input& image, int firstLocation) {
  auto read = decodeInput(readImageInput(image));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  Notes notes = std::move(input.notes);
  // No consequence is given, so the warning ends after the offsets. It is added before the
  // frequencies are tried, and so also appears when the export is refused.
  if (auto stray = strayWarning(input.contents.strayOffsets)) notes.push_back(std::move(*stray));
  auto frequencies = channelFrequencies(input.contents);
  if (auto* refusals = std::get_if<Notes>(&frequencies)) {
    // The note for each byte comes first and the conclusion last, so the reader sees the causes
    // before the refusal.
    append(notes, *refusals);
    notes.push_back({NoteKind::Error, "", 0, 0, say("these channels have no frequency to write")});
    return failedWith(std::move(notes));
  }
  return {writeChirpCsv(std::get<ChannelFrequencyTable>(frequencies), firstLocation), std::move(notes)};
}

CommandOutput hexFromImage(const Input& image) {
  auto read = decodeInput(readImageInput(image));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  return {writeIntelHex(input.bytes), std::move(input.notes)};
}

CommandOutput srecFromImage(const Input& image) {
  auto read = decodeInput(readImageInput(image));
  if (auto* failure = std::get_if<CommandOutput>(&read)) return std::move(*failure);
  DecodedImage& input = std::get<DecodedImage>(read);
  // The stamp goes to the writer as text beside the bytes, without the blanks that pad it.
  return {writeSRecords(input.bytes, withoutTrailingBlanks(input.contents.stamp)), std::move(input.notes)};
}

}  // namespace kavolt
