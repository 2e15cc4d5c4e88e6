// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/input_kind.hpp"

#include <optional>

#include "image/eprom_image.hpp"
#include "image/image_name.hpp"
#include "image/image_records.hpp"
#include "image/intel_hex.hpp"
#include "image/s_records.hpp"
#include "plan/chirp_csv.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

// The text from the first line that is not empty on, and that line's number.
struct FirstLine {
  std::string_view rest;
  int number = 1;
};

FirstLine firstNonEmptyLine(std::string_view bytes) {
  FirstLine first{bytes, 1};
  while (!first.rest.empty() && isLineEnd(first.rest.front())) {
    if (first.rest.front() == '\n') ++first.number;
    first.rest.remove_prefix(1);
  }
  return first;
}

std::string hexCode(char c) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  const auto code = static_cast<unsigned char>(c);
  return {'0', 'x', Digits[code >> 4], Digits[code & 15]};
}

std::string byteName(char c) {
  if (c == '\0') return say("a NUL byte");
  if (c == '\t') return say("a tab");
  return say("the byte 0x{1}", {hexCode(c).substr(2)});
}

// Records are printable text and line ends only (and DOS's end-of-file
// mark after them): the first other byte, on its line, makes the file no
// record file that a reader can take. Of the size of a chip, it is a raw
// image that happens to start as records do.
InputKindFound recordsOrWhyNot(InputKind kind, std::string_view bytes, const FirstLine& first) {
  int line = first.number;
  for (const char c : withoutEndOfFileMark(first.rest)) {
    if (c == '\n') {
      ++line;
    } else if (!isPrintable(c) && c != '\r') {
      if (bytes.size() == EpromSize) return {InputKind::RawImage, 0, ""};
      return {InputKind::Unknown, line, say("{1} in a record file, which holds only text", {byteName(c)})};
    }
  }
  return {kind, 0, ""};
}

bool isPlanText(std::string_view bytes) {
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  for (const char c : bytes)
    if (!isPrintable(c) && c != '\t' && !isLineEnd(c)) return false;
  return true;
}

// Text saved as UTF-16, as Notepad saves "Unicode": a byte-order mark
// first, or ASCII with a NUL before or after every character.
bool isUtf16Text(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
  for (const std::size_t nul : {0, 1}) {
    bool all = true;
    for (std::size_t i = 0; i < bytes.size() && all; ++i) {
      const char c = bytes[i];
      all = i % 2 == nul ? c == '\0' : isPrintable(c) || c == '\t' || isLineEnd(c);
    }
    if (all) return true;
  }
  return false;
}

// Where text that would be a plan holds its first control byte: 7-bit
// bytes, no NUL (of UTF-16 or of a binary file), and more text than
// control bytes.
struct ControlByte {
  char byte;
  int line;
  int column;
};
std::optional<ControlByte> controlByteInText(std::string_view bytes) {
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  std::optional<ControlByte> first;
  std::size_t controls = 0;
  int line = 1;
  int column = 0;
  for (const char c : bytes) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    } else if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
      return std::nullopt;
    } else if (!isPrintable(c) && c != '\t' && c != '\r') {
      ++controls;
      if (!first) first = ControlByte{c, line, column};
    }
  }
  if (controls * 8 >= bytes.size()) return std::nullopt;
  return first;
}

// The start of the first record line, as far as it is record text.
std::string_view recordStart(std::string_view rest) {
  std::size_t end = 0;
  while (end < rest.size() && isPrintable(rest[end])) ++end;
  return rest.substr(0, end);
}

}  // namespace

InputKindFound inputKindOf(std::string_view bytes) {
  if (bytes.empty()) return {InputKind::Unknown, 0, say("an empty file, which holds no image, plan or channel list")};
  // No CSV header opens as a record does (':', or 'S' and hex digits
  // without a comma), and a record file's one long line is no header to
  // take apart.
  const FirstLine first = firstNonEmptyLine(bytes);
  const std::string_view start = recordStart(first.rest);
  if (looksLikeIntelHex(start)) return recordsOrWhyNot(InputKind::IntelHex, bytes, first);
  if (looksLikeSRecords(start)) return recordsOrWhyNot(InputKind::SRecords, bytes, first);
  if (looksLikeChirpCsv(bytes)) return {InputKind::ChirpList, 0, ""};
  if (looksLikeCsv(bytes))
    return {InputKind::OtherCsv, 0, say("a CSV file, but no CHIRP export: {1}", {*whyNotChirpCsv(bytes)})};
  // DOS's end-of-file mark after a plan, as copy /a writes it, is passed
  // over as the record readers pass it over; a plan run does the same.
  const std::string_view text = withoutEndOfFileMark(bytes);
  if (!text.empty() && isPlanText(text)) return {InputKind::PlanFile, 0, ""};
  if (bytes.size() == EpromSize) return {InputKind::RawImage, 0, ""};
  const std::string notOfTheSize =
      say("not a 2732 image: {1} bytes instead of {2}", {std::to_string(bytes.size()), std::to_string(EpromSize)});
  if (isUtf16Text(bytes))
    return {InputKind::Unknown, 0,
            say("{1}, but a plan file saved as UTF-16; save it as plain text", {notOfTheSize}), true};
  if (const auto control = controlByteInText(text))
    return {InputKind::Unknown, 0,
            say("{1}, nor a plan file: line {2} holds a control character ({3}) in column {4}",
                {notOfTheSize, std::to_string(control->line), hexCode(control->byte), std::to_string(control->column)}),
            true};
  return {InputKind::Unknown, 0, notOfTheSize};
}

bool isImageKind(InputKind kind) {
  return kind == InputKind::RawImage || kind == InputKind::IntelHex || kind == InputKind::SRecords;
}

bool takenForImage(const InputKindFound& kind, std::string_view name) {
  return isImageKind(kind.kind) || (kind.kind == InputKind::Unknown && hasImageExtension(name));
}

std::string kindName(InputKind kind) {
  switch (kind) {
    case InputKind::RawImage:
    case InputKind::IntelHex:
    case InputKind::SRecords: return say("a 2732 image");
    case InputKind::PlanFile: return say("a plan file");
    case InputKind::ChirpList: return say("a CHIRP CSV export");
    case InputKind::OtherCsv: return say("a CSV file that is no CHIRP export");
    case InputKind::Unknown: break;
  }
  return say("no known kind of file");
}

}  // namespace kavolt
