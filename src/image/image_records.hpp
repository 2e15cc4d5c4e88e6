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

// Offsets that no record gives: read as 255, as a blank chip reads. A
// programmer's software leaves out the runs of 255 this way.
struct RecordGap {
  int first = 0;
  int last = 0;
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

// A record file without the end-of-file mark that DOS programmer software
// and `copy /a` put after its last line: one or more Ctrl+Z (0x1A) at the
// very end are no part of the text. One anywhere else still is.
std::string_view withoutEndOfFileMark(std::string_view text);

// The lines of a record file one at a time, empty ones passed over: a
// reader checks each line before it looks at the next, so that a file
// refused on its first line costs no more than that line.
class RecordLines {
 public:
  explicit RecordLines(std::string_view text) : rest_(withoutEndOfFileMark(text)) {}
  std::optional<RecordLine> next();
  // The number of the last line that next() gave; 1 before any.
  int lastNumber() const { return last_; }

 private:
  std::string_view rest_;
  int number_ = 0;
  int last_ = 1;
};

// The characters of `line` after its first `skip`, as hex digits (either
// case) that pair into bytes; none, with why, for any other character or
// an odd count. Nothing is stored: a line is judged before it is decoded.
std::variant<std::string_view, std::string> hexDigits(const RecordLine& line, std::size_t skip);
// The byte that the pair of hex digits `index` of checked `digits` spells.
std::uint8_t byteOfDigits(std::string_view digits, std::size_t index);
// All the bytes that checked `digits` spell.
std::vector<std::uint8_t> bytesOfDigits(std::string_view digits);

// Why a record is refused, in the words both formats use: fewer bytes than
// its count asks for, and a checksum that its bytes do not give.
std::string cutShortReason(std::size_t bytes, std::size_t wanted);
std::string badChecksumReason(std::uint8_t said, std::uint8_t computed);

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
  // The image, and the gaps that no record filled.
  RecordImage finish() &&;

 private:
  std::string bytes_;
  std::vector<int> lineOf_;  // 0 for an offset not given yet
};

}  // namespace kavolt
