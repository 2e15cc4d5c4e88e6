#pragma once
// The records of a CSV file, as RFC 4180 has them and spreadsheets write
// them: fields split by a separator; a field that starts with a quote is
// quoted, may hold separators, line ends and doubled quotes, and ends at a
// quote that is not doubled; a quote anywhere else is text. Records end at
// line ends outside quotes (LF, CR LF or a bare CR).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavolt {

struct CsvRecord {
  int line = 0;  // where it starts, counted from 1
  std::vector<std::string> fields;
};

struct CsvSyntaxError {
  int line = 0;  // where the field that is at fault starts
  std::string reason;
};

// A UTF-8 byte-order mark at the start is skipped. A line end inside a
// quoted field is kept as one LF.
std::variant<std::vector<CsvRecord>, CsvSyntaxError> csvRecords(std::string_view text, char separator);

// The file's first line that is no comment (one starting with '#'), its
// byte-order mark skipped: where a CSV file names its columns and shows its
// separator.
std::string_view csvHeaderLine(std::string_view text);

}  // namespace kavolt
