// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/csv_records.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Reads CSV text front to back, one record per call, after dropping a leading byte-order mark. The
// header lookup scans on its own and moves no reader, so a caller can learn the separator before
// constructing one. Position, line number and line-end state carry over between calls to next, and
// a stored error makes each later call return false.
std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  return text;
}

}  // namespace

std::string_view csvHeaderLine(std::string_view text) {
  text = withoutByteOrderMark(text);
  LineEnds lineEnds;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // The position just past the text counts as a line end, so a last line without one is still
    // returned.
    const LineEnds::Byte part = i < text.size() ? lineEnds.take(text[i]) : LineEnds::Byte::LineEnd;
    if (part == LineEnds::Byte::PairedLineFeed) start = i + 1;
    if (part != LineEnds::Byte::LineEnd) continue;
    const std::string_view line = text.substr(start, i - start);
    if (!line.starts_with('#')) return line;
    start = i + 1;
  }
  return "";
}

CsvRecords::CsvRecords(std::string_view text, char separator)
    : text_(withoutByteOrderMark(text)), separator_(separator) {}

bool CsvRecords::next(CsvRecord& record) {
  if (error_) return false;
  record.line = line_;
  record.fields.assign(1, std::string());
  bool anything = false;  // an empty line after the last line end is no record
  bool quoted = false;
  bool fieldStarted = false;  // a quote opens quoting only as a field's first character
  int quoteLine = 0;
  for (; at_ < text_.size(); ++at_) {
    const char c = text_[at_];
    const LineEnds::Byte part = lineEnds_.take(c);
    // Skipped before `anything` is set: otherwise the LF of a final CR LF would yield an extra
    // empty record.
    if (part == LineEnds::Byte::PairedLineFeed) continue;
    anything = true;
    if (part == LineEnds::Byte::LineEnd) {
      ++line_;
      if (!quoted) {
        ++at_;
        return true;
      }
      record.fields.back() += '\n';
      continue;
    }
    if (quoted) {
      if (c != '"') {
        record.fields.back() += c;
      } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
        record.fields.back() += '"';
        lineEnds_.take(text_[++at_]);
      } else {
        // fieldStarted stays true, so what follows is plain text: "a"b" gives ab".
        quoted = false;
      }
    } else if (c == separator_) {
      // Checked before adding, so exactly MaxFields fields pass and one more separator fails.
      if (record.fields.size() == MaxFields) {
        error_ = CsvSyntaxError{
            record.line, say("a row of more than {1} fields, which no channel list has", {std::to_string(MaxFields)}),
            true};
        return false;
      }
      record.fields.emplace_back();
      fieldStarted = false;
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
      quoteLine = line_;
    } else {
      record.fields.back() += c;
      fieldStarted = true;
    }
  }
  if (quoted) {
    error_ = CsvSyntaxError{quoteLine, say("a quoted field is not closed by the end of the file")};
    return false;
  }
  return anything;  // a last line without its line end is a record too
}

}  // namespace kavolt
