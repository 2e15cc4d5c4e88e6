// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_input.hpp"

#include "image/eprom_image.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/chirp_csv.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

std::string lineMessage(const std::string& name, int line, const std::string& text) {
  return inputMessage(name + ":" + std::to_string(line), text);
}

std::string gapWarning(const std::string& name, const RecordGap& gap) {
  const std::string offsets = gap.first == gap.last
                                  ? "offset " + hexOffset(static_cast<std::uint64_t>(gap.first)) + " is"
                                  : "offsets " + hexOffset(static_cast<std::uint64_t>(gap.first)) + " to " +
                                        hexOffset(static_cast<std::uint64_t>(gap.last)) + " are";
  return lineMessage(name, gap.line, "warning: " + offsets + " in no record; read as 255, as a blank chip reads");
}

ImageInput fromRecords(const std::string& name, const RecordRead& read) {
  if (const auto* fault = std::get_if<RecordFault>(&read))
    return {std::nullopt, lineMessage(name, fault->line, fault->reason)};
  const RecordImage& records = std::get<RecordImage>(read);
  ImageInput input{records.bytes, "", !records.gaps.empty()};
  for (const RecordGap& gap : records.gaps) input.messages += gapWarning(name, gap);
  return input;
}

}  // namespace

std::string inputMessage(const std::string& name, const std::string& text) {
  return "kavolt: " + shownName(name) + ": " + text + "\n";
}

bool looksLikeImage(std::string_view bytes) {
  return bytes.size() == EpromSize || looksLikeIntelHex(bytes) || looksLikeSRecords(bytes);
}

std::string notAnImage(std::string_view bytes) {
  return "not a 2732 image: " + std::to_string(bytes.size()) + " bytes instead of " + std::to_string(EpromSize) +
         (looksLikeChirpCsv(bytes) ? "; it is a CHIRP CSV export, which --plan takes" : "");
}

ImageInput readImageInput(const std::string& name, std::string_view bytes) {
  if (looksLikeIntelHex(bytes)) return fromRecords(name, readIntelHex(bytes));
  if (looksLikeSRecords(bytes)) return fromRecords(name, readSRecords(bytes));
  if (bytes.size() != EpromSize) return {std::nullopt, inputMessage(name, notAnImage(bytes)), false};
  return {std::string(bytes), "", false};
}

}  // namespace kavolt
