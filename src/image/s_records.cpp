// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/s_records.hpp"

#include <algorithm>
#include <cstdint>

#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Turns an image into Motorola S-records and back. The type digit picks an entry from a table,
// which gives the record's use and the width of its address; readRecord checks a line against that
// entry, and readSRecords then acts on the use. Data goes to the assembler, while a running number
// of data records is held against any count record. The read succeeds at an end record, or at the
// end of the text if a count record came last.
constexpr std::size_t DataRecordLength = 16;
constexpr std::size_t ShortestRecordDigits = 8;  // count, a 16-bit address, checksum

// For a Count record the address field holds the number of data records instead of an address.
struct RecordKind {
  enum Use { Header, Data, Count, End } use;
  std::size_t addressBytes;
};

// Type digit 0 to 9; S4 is reserved.
constexpr std::optional<RecordKind> KindOf[10] = {
    RecordKind{RecordKind::Header, 2},
    RecordKind{RecordKind::Data, 2},
    RecordKind{RecordKind::Data, 3},
    RecordKind{RecordKind::Data, 4},
    std::nullopt,
    RecordKind{RecordKind::Count, 2},
    RecordKind{RecordKind::Count, 3},
    RecordKind{RecordKind::End, 4},
    RecordKind{RecordKind::End, 3},
    RecordKind{RecordKind::End, 2},
};

// Writes a 16-bit address, so `type` must be one that has two address bytes, as '0', '1' and '9'
// do. The count covers address, data and checksum but not itself: 16 data bytes give 2 + 16 + 1 =
// 19, written 13. It is one byte, which limits `data` to 252 bytes.
void appendRecord(std::string& out, char type, std::uint16_t address, std::string_view data) {
  const auto count = static_cast<std::uint8_t>(2 + data.size() + 1);
  std::uint8_t sum = 0;
  const auto put = [&](std::uint8_t byte) {
    appendHex(out, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  };
  out += 'S';
  out += type;
  put(count);
  put(static_cast<std::uint8_t>(address >> 8));
  put(static_cast<std::uint8_t>(address & 0xFF));
  for (const char c : data) put(static_cast<std::uint8_t>(c));
  // The end record sums to 3 (count 3, address 0), so its checksum is FC and the line reads
  // S9030000FC.
  put(static_cast<std::uint8_t>(~sum));
  out += '\n';
}

// The ones' complement of the sum of count, address and data.
std::uint8_t checksumOf(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return static_cast<std::uint8_t>(~sum);
}

// High byte first; the widths in KindOf go up to 4 bytes, which fit the result with room to spare.
std::uint64_t numberAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t length) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < length; ++i) value = value << 8 | bytes[at + i];
  return value;
}

// Comes from readRecord with its checksum proved and with room for the whole address of its kind,
// so the address can be read without another length check.
struct Record {
  RecordKind kind;
  std::vector<std::uint8_t> bytes;  // count, address, data, checksum
};

std::variant<Record, std::string> readRecord(const RecordLine& line) {
  // The length is tested before text[1] is read, and the digit's range before it becomes an index
  // into KindOf.
  if (line.text.size() < 2 || (line.text[0] != 'S' && line.text[0] != 's') || line.text[1] < '0' || line.text[1] > '9')
    return say("not an S-record: it does not start with 'S' and a type digit");
  const std::optional<RecordKind> kind = KindOf[line.text[1] - '0'];
  if (!kind) return say("S4 is a reserved record type, which no image holds");
  const auto checked = hexDigits(line, 2);
  if (const auto* why = std::get_if<std::string>(&checked)) return *why;
  const std::string_view digits = std::get<std::string_view>(checked);
  // The count, and at least the address and checksum of the record's type,
  // before a byte is decoded.
  const std::size_t size = digits.size() / 2;
  // The count byte itself plus what it counts: 0x13 asks for 20 bytes. With no digits at all, 1 is
  // asked for, so the line is refused as cut short.
  const std::size_t wanted = size == 0 ? 1 : 1 + std::size_t{byteOfDigits(digits, 0)};
  // The count can agree with the line and still be too small for the type: an S3 with count 3 has
  // 4 bytes but needs 1 + 4 + 1 = 6. Let through, its address would be read past the end.
  const std::size_t shortest = 1 + kind->addressBytes + 1;
  if (size < wanted || size < shortest) return cutShortReason(size, std::max(wanted, shortest));
  if (size > wanted)
    return say("the record is longer than its count of {1} bytes says", {std::to_string(byteOfDigits(digits, 0))});
  std::vector<std::uint8_t> bytes = bytesOfDigits(digits);
  if (checksumOf(bytes) != bytes.back()) return badChecksumReason(bytes.back(), checksumOf(bytes));
  return Record{*kind, std::move(bytes)};
}

}  // namespace

std::string writeSRecords(std::string_view image, std::string_view header) {
  std::string out;
  appendRecord(out, '0', 0, header);
  for (std::size_t address = 0; address < image.size(); address += DataRecordLength)
    appendRecord(out, '1', static_cast<std::uint16_t>(address), image.substr(address, DataRecordLength));
  appendRecord(out, '9', 0, "");
  return out;
}

RecordRead readSRecords(std::string_view text) {
  RecordLines lines(text);
  RecordAssembler image;
  std::uint64_t dataRecords = 0;
  // Set again at each record, so a data record after a count record clears it and the file then
  // needs an end record.
  bool countedLast = false;
  while (const std::optional<RecordLine> line = lines.next()) {
    const auto fault = [&](const std::string& reason) { return RecordFault{line->number, reason}; };
    const auto read = readRecord(*line);
    if (const auto* why = std::get_if<std::string>(&read)) return fault(*why);
    const Record& record = std::get<Record>(read);
    const std::size_t length = record.kind.addressBytes;
    const std::uint64_t address = numberAt(record.bytes, 1, length);
    countedLast = record.kind.use == RecordKind::Count;
    switch (record.kind.use) {
      case RecordKind::Header: break;
      case RecordKind::Data: {
        ++dataRecords;
        // Skips the count byte and the address and stops before the checksum; a record without
        // data gives an empty vector.
        const std::vector<std::uint8_t> data(record.bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length),
                                             record.bytes.end() - 1);
        if (const auto why = image.place(address, data, line->number)) return fault(*why);
        break;
      }
      case RecordKind::Count:
        // Counts S1, S2 and S3 records read so far, not bytes: a full image in 16-byte records
        // needs 256. A count record need not be the last one, as reading goes on after it.
        if (address != dataRecords)
          return fault(say("the count record says {1} data records, the file has {2} before it",
                           {std::to_string(address), std::to_string(dataRecords)}));
        break;
      case RecordKind::End:
        if (const auto after = lines.next()) return RecordFault{after->number, say("a record after the end record")};
        return std::move(image).finish();
    }
  }
  // srec_cat ends a file without a start address on its count record,
  // which vouches for every data record before it.
  if (countedLast) return std::move(image).finish();
  // Empty text ends here too, since no count record was seen.
  return RecordFault{lines.lastNumber(),
                     say("the file ends without its end record (S7, S8 or S9) or a count record: it is cut short")};
}

bool looksLikeSRecords(std::string_view bytes) {
  if (!isRecordText(bytes) || bytes.size() < 2 || (bytes[0] != 'S' && bytes[0] != 's') || bytes[1] < '0' ||
      bytes[1] > '9')
    return false;
  std::size_t digits = 0;
  // Looks at the first line alone, from after the type digit. S51ABC leaves the four digits 1ABC,
  // too few, while S9030000FC has exactly eight.
  for (std::size_t i = 2; i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r'; ++i) {
    const char c = bytes[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    ++digits;
  }
  return digits >= ShortestRecordDigits;
}

}  // namespace kavolt
