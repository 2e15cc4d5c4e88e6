// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/intel_hex.hpp"

#include <cstdint>

#include "image/eprom_image.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Turns an image into Intel HEX text and back. Writing cuts the image into short data records and
// sums the bytes of a record as its digits go out. Reading takes one line at a time: the frame and
// checksum are checked first, and then the type decides whether the record places data, moves the
// base address or ends the file. The first fault ends the read, and no state outlives a call.
constexpr std::size_t DataRecordLength = 16;

enum RecordType : std::uint8_t {
  Data = 0x00,
  EndOfFile = 0x01,
  ExtendedSegmentAddress = 0x02,
  StartSegmentAddress = 0x03,
  ExtendedLinearAddress = 0x04,
  StartLinearAddress = 0x05,
};

// Count, address, type and checksum around the data.
constexpr std::size_t FrameBytes = 5;

// The count goes out as one byte, so `data` may hold at most 255 bytes; writeIntelHex passes 16 or
// fewer.
void appendRecord(std::string& out, std::uint16_t address, std::uint8_t type, std::string_view data) {
  std::uint8_t sum = 0;
  const auto put = [&](std::uint8_t byte) {
    appendHex(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  };
  out += ':';
  put(static_cast<std::uint8_t>(data.size()));
  put(static_cast<std::uint8_t>(address >> 8));
  put(static_cast<std::uint8_t>(address & 0xFF));
  put(type);
  for (const char c : data) put(static_cast<std::uint8_t>(c));
  // The two's complement makes the whole record, checksum included, add up to 0 modulo 256: the
  // end-of-file record sums to 0x01 and so gets 0xFF.
  put(static_cast<std::uint8_t>(-sum));
  out += '\n';
}

// Leaves out the last byte, which is the checksum that the record itself gives.
std::uint8_t checksumOf(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return static_cast<std::uint8_t>(-sum);
}

// The bytes of one record, its frame checked; or why it is no record. The
// length is checked against the record's count before any byte is
// decoded, so a line of any length costs nothing but its scan.
std::variant<std::vector<std::uint8_t>, std::string> recordBytes(const RecordLine& line) {
  // front() needs a character, and RecordLines passes over empty lines.
  if (line.text.front() != ':') return say("not an Intel HEX record: it does not start with ':'");
  const auto checked = hexDigits(line, 1);
  if (const auto* why = std::get_if<std::string>(&checked)) return *why;
  const std::string_view digits = std::get<std::string_view>(checked);
  const std::size_t size = digits.size() / 2;
  // Without digits there is no count to read, so the bare frame is asked for and the line is
  // refused as cut short. A count of 0x10 asks for 5 + 16 = 21 bytes.
  const std::size_t wanted = FrameBytes + (size == 0 ? 0 : byteOfDigits(digits, 0));
  if (size < wanted) return cutShortReason(size, wanted);
  if (size > wanted)
    return say("the record is longer than its count of {1} data bytes says", {std::to_string(byteOfDigits(digits, 0))});
  std::vector<std::uint8_t> bytes = bytesOfDigits(digits);
  if (checksumOf(bytes) != bytes.back()) return badChecksumReason(bytes.back(), checksumOf(bytes));
  return bytes;
}

// High byte first, and widened to 64 bits so that the caller's shift by 16 loses nothing.
std::uint64_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint64_t>(bytes[at]) << 8 | bytes[at + 1];
}

}  // namespace

std::string writeIntelHex(std::string_view image) {
  std::string out;
  for (std::size_t address = 0; address < image.size(); address += DataRecordLength)
    appendRecord(out, static_cast<std::uint16_t>(address), Data, image.substr(address, DataRecordLength));
  appendRecord(out, 0, EndOfFile, "");
  return out;
}

RecordRead readIntelHex(std::string_view text) {
  RecordLines lines(text);
  RecordAssembler image;
  // Added to the address of the data records that follow, until another address record replaces
  // it; types 02 and 04 do not add up.
  std::uint64_t base = 0;
  while (const std::optional<RecordLine> line = lines.next()) {
    const auto fault = [&](const std::string& reason) { return RecordFault{line->number, reason}; };
    const auto read = recordBytes(*line);
    if (const auto* why = std::get_if<std::string>(&read)) return fault(*why);
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    const std::uint8_t count = bytes[0];
    const auto type = bytes[3];
    // Must pass before wordAt(bytes, 4): with a count of 0, bytes[4] would be the checksum and
    // bytes[5] past the end.
    const auto needsCount = [&](std::uint8_t wanted) -> std::optional<RecordFault> {
      if (count == wanted) return std::nullopt;
      return fault(say("a record of type {1} holds {2} bytes, not {3}",
                       {hexByte(type), std::to_string(wanted), std::to_string(count)}));
    };
    switch (type) {
      case Data:
        if (const auto why = image.place(base + wordAt(bytes, 1), {bytes.begin() + 4, bytes.end() - 1}, line->number))
          return fault(*why);
        break;
      case EndOfFile:
        if (const auto wrong = needsCount(0)) return *wrong;
        if (const auto after = lines.next())
          return RecordFault{after->number, say("a record after the end-of-file record")};
        return std::move(image).finish();
      case ExtendedSegmentAddress:
        if (const auto wrong = needsCount(2)) return *wrong;
        // A segment counts in steps of 16 bytes: 0x1000 gives base 0x10000.
        base = wordAt(bytes, 4) << 4;
        break;
      case ExtendedLinearAddress:
        if (const auto wrong = needsCount(2)) return *wrong;
        // The upper 16 bits of a 32-bit address: 0x0001 also gives base 0x10000.
        base = wordAt(bytes, 4) << 16;
        break;
      case StartSegmentAddress:
      case StartLinearAddress: break;
      default: return fault(say("record type {1} is none of Intel HEX's (00 to 05)", {hexByte(type)}));
    }
  }
  return RecordFault{lines.lastNumber(),
                     say("the file ends without its end-of-file record (:00000001FF): it is cut short")};
}

// isRecordText comes first because it refuses empty input, on which front() must not be called.
bool looksLikeIntelHex(std::string_view bytes) { return isRecordText(bytes) && bytes.front() == ':'; }

}  // namespace kavolt
