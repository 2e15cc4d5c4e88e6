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

constexpr std::size_t GapsNamed = 3;

std::string gapRange(const RecordGap& gap) {
  const std::string first = hexOffset(static_cast<std::uint64_t>(gap.first));
  return gap.first == gap.last ? first : first + " to " + hexOffset(static_cast<std::uint64_t>(gap.last));
}

// One line for all the offsets that no record gives, however many ranges
// they make (a file that leaves out every run of 255 has dozens).
std::string gapsWarning(const std::string& name, const std::vector<RecordGap>& gaps) {
  if (gaps.empty()) return "";
  int bytes = 0;
  for (const RecordGap& gap : gaps) bytes += gap.last - gap.first + 1;
  std::string ranges;
  for (std::size_t i = 0; i < gaps.size() && i < GapsNamed; ++i) ranges += (i == 0 ? "" : ", ") + gapRange(gaps[i]);
  if (gaps.size() > GapsNamed) ranges += " and " + std::to_string(gaps.size() - GapsNamed) + " more";
  const std::string count = bytes == 1     ? "1 byte is"
                            : gaps.size() == 1 ? std::to_string(bytes) + " bytes are"
                                               : std::to_string(bytes) + " bytes in " + std::to_string(gaps.size()) +
                                                     " ranges are";
  return inputMessage(name, "warning: " + count + " in no record, at " + ranges +
                                "; read as 255, as a blank 2732 reads");
}

ImageInput fromRecords(const std::string& name, const RecordRead& read) {
  if (const auto* fault = std::get_if<RecordFault>(&read))
    return {std::nullopt, lineMessage(name, fault->line, fault->reason) +
                              inputMessage(name, "refused: the record file gives no image")};
  const RecordImage& records = std::get<RecordImage>(read);
  return {records.bytes, gapsWarning(name, records.gaps)};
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
  if (bytes.size() != EpromSize) return {std::nullopt, inputMessage(name, notAnImage(bytes))};
  return {std::string(bytes), ""};
}

}  // namespace kavolt
