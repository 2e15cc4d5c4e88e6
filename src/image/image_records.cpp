// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_records.hpp"

#include <algorithm>

#include "image/eprom_image.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Splits record text into numbered lines, turns their hex digits into bytes and assembles these
// into one EPROM-sized image. The digits have to pass hexDigits before byteOfDigits or
// bytesOfDigits converts them, as those two check nothing. RecordAssembler collects the data
// through place, and finish then gives up the image with its gaps. Bad input comes back as a
// reason in words; it does not end the run here.
constexpr char HexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The loop runs at least once, so that 0 still gets a digit: 0 gives "0x000", 4095 "0xFFF", and
// 4096 grows to "0x1000".
std::string hexOffset(std::uint64_t offset) {
  std::string text;
  do {
    text.insert(text.begin(), HexDigits[offset % 16]);
    offset /= 16;
  } while (offset != 0);
  while (text.size() < 3) text.insert(text.begin(), '0');
  return "0x" + text;
}

std::string_view withoutEndOfFileMark(std::string_view text) {
  constexpr char EndOfFileMark = '\x1A';
  while (!text.empty() && text.back() == EndOfFileMark) text.remove_suffix(1);
  return text;
}

bool isRecordText(std::string_view bytes) {
  bytes = withoutEndOfFileMark(bytes);
  if (bytes.empty()) return false;
  // A byte above 127 fails whether char is signed (below the blank) or not (above the tilde). A
  // tab fails too.
  for (const char c : bytes)
    if ((c < ' ' || c > '~') && c != '\n' && c != '\r') return false;
  return true;
}

// Empty lines are skipped but counted, so that the numbers agree with the whole text; last_ keeps
// the number of the last line returned.
std::optional<RecordLine> RecordLines::next() {
  while (!rest_.empty()) {
    ++number_;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    last_ = number_;
    return RecordLine{number_, line};
  }
  return std::nullopt;
}

// Gives a view into the line's own text, which must outlive it, or else the reason for refusal.
// Columns count from 1 over the whole line: with `skip` 1, a bad first digit is column 2. A line
// no longer than `skip` gives an empty view.
std::variant<std::string_view, std::string> hexDigits(const RecordLine& line, std::size_t skip) {
  const std::string_view digits = line.text.substr(std::min(skip, line.text.size()));
  for (std::size_t i = 0; i < digits.size(); ++i)
    if (hexValue(digits[i]) < 0) return say("column {1} holds no hex digit", {std::to_string(skip + i + 1)});
  if (digits.size() % 2 != 0) return say("an odd number of hex digits: the record is cut short");
  return digits;
}

std::uint8_t byteOfDigits(std::string_view digits, std::size_t index) {
  return static_cast<std::uint8_t>(hexValue(digits[2 * index]) * 16 + hexValue(digits[2 * index + 1]));
}

std::vector<std::uint8_t> bytesOfDigits(std::string_view digits) {
  std::vector<std::uint8_t> bytes(digits.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = byteOfDigits(digits, i);
  return bytes;
}

std::string cutShortReason(std::size_t bytes, std::size_t wanted) {
  return say("the record is cut short: {1} bytes where its count asks for {2}",
             {std::to_string(bytes), std::to_string(wanted)});
}

std::string badChecksumReason(std::uint8_t said, std::uint8_t computed) {
  return say("bad checksum: the record says {1}, its bytes give {2}", {hexByte(said), hexByte(computed)});
}

void appendHex(std::string& out, std::uint8_t byte) {
  out += HexDigits[byte >> 4];
  out += HexDigits[byte & 0xF];
}

std::string hexByte(std::uint8_t byte) {
  std::string text;
  appendHex(text, byte);
  return text;
}

RecordAssembler::RecordAssembler() : bytes_(EpromSize, static_cast<char>(UnprogrammedByte)), lineOf_(EpromSize, 0) {}

// In lineOf_, 0 marks a free offset, so `line` must not be 0. The range is checked before anything
// is stored: two bytes at 4095 would end at 4096 and are refused whole. A repeated offset is found
// on the way, with the bytes before it already placed.
std::optional<std::string> RecordAssembler::place(std::uint64_t address, const std::vector<std::uint8_t>& data,
                                                  int line) {
  const std::uint64_t count = data.size();
  if (count == 0) return std::nullopt;
  const std::uint64_t last = address + count - 1;
  if (last >= static_cast<std::uint64_t>(EpromSize))
    return say(
        "a record for {1} to {2} lies outside the 2732's {3} to {4} (0 to {5})",
        {hexOffset(address), hexOffset(last), hexOffset(0), hexOffset(EpromSize - 1), std::to_string(EpromSize - 1)});
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto offset = static_cast<std::size_t>(address + i);
    if (lineOf_[offset] != 0)
      return say("offset {1} is given again (first on line {2})", {hexOffset(offset), std::to_string(lineOf_[offset])});
    lineOf_[offset] = line;
    bytes_[offset] = static_cast<char>(data[i]);
  }
  return std::nullopt;
}

// Moves the bytes out, so the assembler is spent afterwards. Gaps are inclusive and ascending:
// data at 0 to 15 alone leaves the one gap 16 to 4095, still holding the fill.
RecordImage RecordAssembler::finish() && {
  RecordImage image{std::move(bytes_), {}};
  for (int offset = 0; offset < EpromSize;) {
    if (lineOf_[static_cast<std::size_t>(offset)] != 0) {
      ++offset;
      continue;
    }
    int last = offset;
    while (last + 1 < EpromSize && lineOf_[static_cast<std::size_t>(last + 1)] == 0) ++last;
    image.gaps.push_back({offset, last});
    offset = last + 1;
  }
  return image;
}

}  // namespace kavolt
