#include "plan/csv_records.hpp"

#include "textnum/line_ends.hpp"

namespace kavolt {
namespace {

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
    const LineEnds::Byte part = i < text.size() ? lineEnds.take(text[i]) : LineEnds::Byte::LineEnd;
    if (part == LineEnds::Byte::PairedLineFeed) start = i + 1;
    if (part != LineEnds::Byte::LineEnd) continue;
    const std::string_view line = text.substr(start, i - start);
    if (!line.starts_with('#')) return line;
    start = i + 1;
  }
  return "";
}

std::variant<std::vector<CsvRecord>, CsvSyntaxError> csvRecords(std::string_view text, char separator) {
  text = withoutByteOrderMark(text);
  std::vector<CsvRecord> records;
  LineEnds lineEnds;
  int line = 1;
  CsvRecord record{line, {std::string()}};
  bool quoted = false;
  bool fieldStarted = false;  // a quote opens quoting only as a field's first character
  int quoteLine = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const LineEnds::Byte part = lineEnds.take(c);
    if (part == LineEnds::Byte::PairedLineFeed) continue;
    if (part == LineEnds::Byte::LineEnd) {
      ++line;
      if (quoted) {
        record.fields.back() += '\n';
        continue;
      }
      records.push_back(std::move(record));
      record = CsvRecord{line, {std::string()}};
      fieldStarted = false;
      continue;
    }
    if (quoted) {
      if (c != '"') {
        record.fields.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        record.fields.back() += '"';
        ++i;
        lineEnds.take('"');
      } else {
        quoted = false;
      }
    } else if (c == separator) {
      record.fields.emplace_back();
      fieldStarted = false;
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
      quoteLine = line;
    } else {
      record.fields.back() += c;
      fieldStarted = true;
    }
  }
  if (quoted) return CsvSyntaxError{quoteLine, "a quoted field is not closed by the end of the file"};
  // A last line without its line end is a record too; an empty one after
  // the last line end is none.
  if (record.fields.size() > 1 || !record.fields.front().empty() || fieldStarted) records.push_back(std::move(record));
  return records;
}

}  // namespace kavolt
