// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers of the text formats that programmers load and save
// (Intel HEX, Motorola S-records) have in common: the lines of records, hex
// digits as bytes, and the 4096 bytes of a 2732 put together from records
// that give each offset at most once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavolt {

// A record the image cannot be read from; the whole read fails.
struct RecordFault {
  int line = 0;  // 1 is the file's first line
  std::string reason;
};

// Offsets that no record gives: read as 255, as a blank chip reads.
struct RecordGap {
  int first = 0;
  int last = 0;
  int line = 0;  // the record given next after the gap, or the end record
};

struct RecordImage {
  std::string bytes;  // always 4096
  std::vector<RecordGap> gaps;
};

using RecordRead = std::variant<RecordImage, RecordFault>;

// One line of a record file: its number and its text without the line end
// (LF or CR LF).
struct RecordLine {
  int number = 0;
  std::string_view text;
};

// Whether `bytes` can be a record file: not empty, and printable ASCII and
// line ends only. A binary image is not (a kavolt image holds 255s).
bool isRecordText(std::string_view bytes);

// Every line of `text` but empty ones.
std::vector<RecordLine> recordLines(std::string_view text);

// The bytes that pairs of hex digits (either case) spell, from `digits`
// after its first `skip` characters; none, with why, for any other
// character or an odd count.
std::variant<std::vector<std::uint8_t>, std::string> hexBytes(const RecordLine& line, std::size_t skip);

// Two hex digits for each byte, upper case.
void appendHex(std::string& out, std::uint8_t byte);
std::string hexByte(std::uint8_t byte);
// An offset as messages name it: "0x480", at least three digits.
std::string hexOffset(std::uint64_t offset);

// The image that the records give, offset by offset.
class RecordAssembler {
 public:
  RecordAssembler();
  // None, or why `data` at `address` cannot be taken: it lies beyond the
  // 2732, or gives an offset that an earlier record gave.
  std::optional<std::string> place(std::uint64_t address, const std::vector<std::uint8_t>& data, int line);
  // The image, and the gaps that no record filled; `endLine` is the end
  // record's.
  RecordImage finish(int endLine) &&;

 private:
  std::string bytes_;
  std::vector<int> lineOf_;  // 0 for an offset not given yet
};

}  // namespace kavolt
