// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of a CSV file, as RFC 4180 has them and spreadsheets write
// them: fields split by a separator; a field that starts with a quote is
// quoted, may hold separators, line ends and doubled quotes, and ends at a
// quote that is not doubled; a quote anywhere else is text. Records end at
// line ends outside quotes (LF, CR LF or a bare CR). They are read one at a
// time, so that a file of millions of rows takes no more memory than one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textnum/line_ends.hpp"

namespace kavolt {

struct CsvRecord {
  int line = 0;  // where it starts, counted from 1
  std::vector<std::string> fields;
};

struct CsvSyntaxError {
  int line = 0;  // where the field that is at fault starts
  std::string reason;
  bool tooManyFields = false;  // else a quote left open
};

class CsvRecords {
 public:
  // A row of more fields is an error: no channel list has so many columns,
  // and a line of nothing but separators would otherwise cost a string for
  // each of them, 30 times the file's size.
  static constexpr std::size_t MaxFields = 1024;

  // A UTF-8 byte-order mark at the start is skipped.
  CsvRecords(std::string_view text, char separator);

  // The next record into `record`, a line end inside a quoted field kept as
  // one LF; false at the end of the text, or at a syntax error, which
  // error() then holds.
  bool next(CsvRecord& record);
  const std::optional<CsvSyntaxError>& error() const { return error_; }

 private:
  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  int line_ = 1;
  LineEnds lineEnds_;
  std::optional<CsvSyntaxError> error_;
};

// The file's first line that is no comment (one starting with '#'), its
// byte-order mark skipped: where a CSV file names its columns and shows its
// separator.
std::string_view csvHeaderLine(std::string_view text);

}  // namespace kavolt
