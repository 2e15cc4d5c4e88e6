// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/csv_records.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace kavolt {
namespace {

// Every record of the text, or the syntax error that stops them.
std::variant<std::vector<CsvRecord>, CsvSyntaxError> allRecords(std::string_view text, char separator) {
  // The records read before a syntax error are dropped: a caller gets either the whole text as
  // records or the error alone.
  CsvRecords records(text, separator);
  std::vector<CsvRecord> all;
  // next() returns false both at the end of the text and at a syntax error, so the loop's end
  // proves nothing until error() has been asked.
  for (CsvRecord record; records.next(record);) all.push_back(record);
  if (records.error()) return *records.error();
  return all;
}

// fields and lines run in parallel, one entry per expected record. The check loop indexes both
// with the same number, so a new case needs as many line numbers as records.
struct RecordsCase {
  std::string text;
  std::vector<std::vector<std::string>> fields;
  std::vector<int> lines;  // where each record starts
  const char* why;
};

TEST(CsvRecords, FieldsAndTheLinesTheyStartOn) {
  const RecordsCase cases[] = {
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, "LF"},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}, "CR LF"},
      {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {1, 2}, "a bare CR"},
      {"a,b\r\rc,d", {{"a", "b"}, {""}, {"c", "d"}}, {1, 2, 3}, "two CRs are two line ends; the last line has none"},
      {"\"x\r\ny\",z\nw\n", {{"x\ny", "z"}, {"w"}}, {1, 3}, "a line end in quotes: kept as LF, and counted"},
      {"\"a\rb\",c\rd\r", {{"a\nb", "c"}, {"d"}}, {1, 3}, "a bare CR in quotes"},
      {"\"\",\"\"\"\"\n", {{"", "\""}}, {1}, "an empty quoted field and one holding a quote"},
      {"\"PI3 \"\"UTR\"\", Utrecht\",x\n", {{"PI3 \"UTR\", Utrecht", "x"}}, {1}, "doubled quotes and a comma"},
      {"2\" dish,x\n", {{"2\" dish", "x"}}, {1}, "a quote inside an unquoted field is text"},
      {"\xEF\xBB\xBF"
       "a\n",
       {{"a"}},
       {1},
       "the byte-order mark"},
      {"a,\n", {{"a", ""}}, {1}, "an empty last field"},
  };
  for (const RecordsCase& c : cases) {
    // The pointer taken next points into result, so result has to stay a named variable for the
    // whole pass.
    const auto result = allRecords(c.text, ',');
    const auto* records = std::get_if<std::vector<CsvRecord>>(&result);
    ASSERT_NE(records, nullptr) << c.why;
    // The loop below indexes c.fields by record number, so a differing count must stop the test
    // here.
    ASSERT_EQ(records->size(), c.fields.size()) << c.why;
    for (std::size_t i = 0; i < records->size(); ++i) {
      EXPECT_EQ((*records)[i].fields, c.fields[i]) << c.why;
      EXPECT_EQ((*records)[i].line, c.lines[i]) << c.why;
    }
  }
}

// A row may hold as many fields as any channel list has, and not millions.
TEST(CsvRecords, ARowOfMoreThanTheMostFieldsIsAnError) {
  // N commas part N + 1 fields, so MaxFields - 1 commas make a row of exactly MaxFields empty
  // fields, the largest accepted. The second text adds one comma and goes one over.
  const std::string most(CsvRecords::MaxFields - 1, ',');
  const auto taken = allRecords("a,b\n" + most + "\n", ',');
  ASSERT_EQ(std::get_if<CsvSyntaxError>(&taken), nullptr) << "1024 fields";
  const auto refused = allRecords("a,b\n" + most + ",\n", ',');
  const auto* error = std::get_if<CsvSyntaxError>(&refused);
  ASSERT_NE(error, nullptr) << "1025 fields";
  // The short row a,b comes first so that the long row's line, 2, differs from the first line.
  EXPECT_EQ(error->line, 2);
  EXPECT_TRUE(error->tooManyFields);
}

TEST(CsvRecords, AQuoteLeftOpenIsNamedWhereItOpens) {
  const auto result = allRecords("a,b\nc,\"d\n\ne\n", ',');
  const auto* error = std::get_if<CsvSyntaxError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->line, 2);
}

// The result leaves out the byte-order mark and the line end, be it CR, LF or both, and keeps the
// separators. Text with nothing but comments gives an empty string.
TEST(CsvRecords, TheHeaderLineIsTheFirstThatIsNoComment) {
  EXPECT_EQ(csvHeaderLine("\xEF\xBB\xBFLocation;Frequency\r1;2\r"), "Location;Frequency");
  EXPECT_EQ(csvHeaderLine("# by hand\r\n#\r\nLocation,Frequency\r\n"), "Location,Frequency");
  EXPECT_EQ(csvHeaderLine("Location"), "Location");
  EXPECT_EQ(csvHeaderLine("# only a comment\n"), "");
}

}  // namespace
}  // namespace kavolt
