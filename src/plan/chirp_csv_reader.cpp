// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "plan/chirp_csv.hpp"
#include "plan/chirp_csv_rows.hpp"
#include "plan/csv_records.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// A location given again is named with this many of its earlier lines.
constexpr std::size_t MaxEarlierLines = 3;

// A later row that leaves the row standing for its location: one with no
// frequency, which CHIRP stores as no memory, or one that cannot be a channel.
struct PassedOver {
  int line = 0;
  std::string why;
};

// The row that stands for one location: the last one given that can be a
// channel, as CHIRP reads a file (a later row with no frequency is no memory
// it stores; one that this radio cannot hold is passed over, so that the
// channel keeps what the list meant for it), or else the last one given.
struct LocationRow {
  int line = 0;
  RowMemory memory;
  std::optional<std::string> lost;
  std::optional<std::string> reading;  // how CHIRP reads it, where a reader might think otherwise
  ChirpChannelAside aside;
  int rows = 0;               // all rows of the location
  int earlierRows = 0;        // the rows before the standing one
  std::vector<int> firstLines;  // the first MaxEarlierLines + 1 lines of the location
  std::vector<PassedOver> passedOver;  // the first MaxEarlierLines of the later rows passed over
};

// At most MaxLocation + 1 locations, whatever the file's length.
using LocationRows = std::map<int, LocationRow>;

bool usable(const LocationRow& row) { return std::holds_alternative<ChannelFrequencies>(row.memory); }

// Why a later row leaves the standing one, as the warning says it.
std::string passedOverReason(const RowMemory& memory) {
  if (const auto* unusable = std::get_if<Unusable>(&memory)) return unusable->reason;
  return say("with no frequency, which CHIRP stores as no memory");
}

std::string rowCount(int rows) {
  return sayCount(static_cast<std::uint64_t>(rows), "{1} row", "{1} rows", {std::to_string(rows)});
}
std::string usableRowCount(int rows) {
  return sayCount(static_cast<std::uint64_t>(rows), "{1} usable row", "{1} usable rows", {std::to_string(rows)});
}

std::string locationRange(int first, int last) {
  return say("{1} to {2}", {std::to_string(first), std::to_string(last)});
}

std::string earlierLinesText(const LocationRow& row) {
  const std::size_t named = std::min(static_cast<std::size_t>(row.earlierRows), MaxEarlierLines);
  const int more = row.earlierRows - static_cast<int>(named);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    const std::string number = std::to_string(row.firstLines[i]);
    if (i == 0) list = number;
    else if (i + 1 == named && more == 0) list = say("{1} and {2}", {list, number});
    else list += ", " + number;
  }
  if (more > 0) list = say("{1} and {2} more", {list, std::to_string(more)});
  return sayCount(static_cast<std::uint64_t>(row.earlierRows), "line {1}", "lines {1}", {list});
}

// Where the usable rows that are not taken lie.
struct Outside {
  int rows = 0;
  int lowest = 0, highest = 0;
  void add(int location) {
    lowest = rows == 0 ? location : std::min(lowest, location);
    highest = rows == 0 ? location : std::max(highest, location);
    ++rows;
  }
  std::string where() const {
    return sayCount(static_cast<std::uint64_t>(rows), "at location {1}", "at locations {1}",
                    {rows == 1 ? std::to_string(lowest) : locationRange(lowest, highest)});
  }
};

class Selection {
 public:
  explicit Selection(ChirpImport& import) : import_(import) {}

  void skip(int location, const LocationRow& row) {
    import_.skippedRows += row.rows;
    import_.lowestSkipped = std::min(import_.lowestSkipped.value_or(location), location);
  }

  // The row that stands for `location` taken as channel `channel`, or left
  // out, packed, where it is no memory (`channel` 0).
  void take(int location, const LocationRow& row, int channel) {
    if (row.earlierRows > 0)
      warn(row.line, say("location {1} is also on {2}: the last row of a location stands, as CHIRP reads it",
                         {std::to_string(location), earlierLinesText(row)}));
    for (const PassedOver& later : row.passedOver)
      warn(later.line, say("location {1} is given again here, but {2}; its row on line {3} stands",
                           {std::to_string(location), later.why, std::to_string(row.line)}));
    if (const auto* unusable = std::get_if<Unusable>(&row.memory)) {
      note(import_.unusable, import_.unusableRows, row.line, unusable->reason);
      return;
    }
    if (std::holds_alternative<NoMemory>(row.memory)) {
      warn(row.line,
           channel == 0
               ? say("location {1} has no frequency, so it is no memory, as CHIRP reads it: it is left out",
                     {std::to_string(location)})
               : say("location {1} has no frequency, so it is no memory, as CHIRP reads it: channel {2} stays empty",
                     {std::to_string(location), std::to_string(channel)}));
      return;
    }
    import_.channels[static_cast<std::size_t>(channel - 1)] = std::get<ChannelFrequencies>(row.memory);
    import_.asides[static_cast<std::size_t>(channel - 1)] = row.aside;
    if (row.reading) warn(row.line, *row.reading);
    if (row.lost)
      import_.losses.push_back(
          {row.line, say("channel {1} (location {2}) gets its frequencies only: {3} cannot be stored",
                         {std::to_string(channel), std::to_string(location), *row.lost})});
  }

  // Each taken location has one note at most, so they are kept until the
  // first MaxRowNotes by line are known.
  static void note(std::vector<CsvRowNote>& notes, int& count, int line, std::string text) {
    notes.push_back({line, std::move(text)});
    ++count;
  }

 private:
  void warn(int line, std::string text) { note(import_.warnings, import_.warningRows, line, std::move(text)); }

  ChirpImport& import_;
};

// The rows skipped, once: how many, and of them the usable ones, where they
// are and what takes them (`takes`, after a colon).
void skippedWarning(ChirpImport& import, int first, int last, const Outside& outside, const std::string& takes) {
  if (import.skippedRows == 0) return;
  const std::string range = locationRange(first, last);
  if (outside.rows == 0) {
    import.fileWarnings.push_back(
        say("{1} with a location outside {2} skipped", {rowCount(import.skippedRows), range}));
    return;
  }
  const std::string usable =
      outside.rows == import.skippedRows
          ? sayCount(static_cast<std::uint64_t>(outside.rows), "{1} usable row with a location outside {2} skipped",
                     "{1} usable rows with a location outside {2} skipped", {std::to_string(outside.rows), range})
          : sayCount(static_cast<std::uint64_t>(outside.rows), "{1} with a location outside {2} skipped, {3} of them usable",
                     "{1} with a location outside {2} skipped, {3} of them usable",
                     {rowCount(import.skippedRows), range, std::to_string(outside.rows)});
  import.fileWarnings.push_back(say("{1}, {2}: {3}", {usable, outside.where(), takes}));
}

// Whether a plain run from `first` would take the list: a usable row among
// those taken, and none there that refuses the list unless skipped.
bool takesFrom(const LocationRows& rows, int first, bool skipUnusable) {
  bool any = false;
  for (auto at = rows.lower_bound(first); at != rows.end() && at->first < first + ChannelCount; ++at) {
    if (usable(at->second)) any = true;
    else if (std::holds_alternative<Unusable>(at->second.memory) && !skipUnusable) return false;
  }
  return any;
}

// Locations `first` to `first` + 19 as channels 1 to 20.
void selectByLocation(const LocationRows& rows, int first, bool skipUnusable, ChirpImport& import) {
  Selection selection(import);
  const int last = first + ChannelCount - 1;
  Outside outside;
  // A list that numbers its memories from 0, read from 1, would have every
  // channel one off: it is told so on its own.
  const bool fromZero = first == DefaultFirstLocation && rows.contains(0);
  for (const auto& [location, row] : rows) {
    if (location >= first && location <= last) {
      selection.take(location, row, location - first + 1);
      continue;
    }
    selection.skip(location, row);
    if (usable(row) && !(fromZero && location == 0)) outside.add(location);
  }
  skippedWarning(import, first, last, outside,
                 say("--first-location {1} takes from the first of them, --pack the usable rows in the order of "
                     "their locations",
                     {std::to_string(outside.lowest)}));
  if (fromZero)
    import.fileWarnings.push_back(
        say("the list has a location 0 and is read from location 1; a list that numbers its memories from 0 takes "
            "--first-location 0"));
  if (std::none_of(import.channels.begin(), import.channels.end(), [](const auto& c) { return c.rxHertz; })) {
    if (import.rows == 0) import.noChannelReason = say("the file has no rows below its header");
    else if (import.skippedRows == import.rows)
      import.noChannelReason =
          sayCount(static_cast<std::uint64_t>(import.rows),
                   "its only row is at location {3}, not one from {2}; --first-location takes others",
                   "none of its {1} rows is at a location from {2} (the lowest is {3}); --first-location takes others",
                   {std::to_string(import.rows), locationRange(first, last), std::to_string(*import.lowestSkipped)});
    else if (outside.rows == 0)
      import.noChannelReason = say("no row at locations {1} can be a channel", {locationRange(first, last)});
    // The one option that takes the list's usable rows, so that a first try
    // is not followed by two more.
    else if (takesFrom(rows, outside.lowest, skipUnusable))
      import.noChannelReason =
          say("no row at locations {1} can be a channel; --first-location {2} takes from the first usable one",
              {locationRange(first, last), std::to_string(outside.lowest)});
    else
      import.noChannelReason =
          say("no row at locations {1} can be a channel; --pack takes its {2}, {3}, in the order of their locations",
              {locationRange(first, last), usableRowCount(outside.rows), outside.where()});
  }
}

// The usable rows from location `from` on, in order, as channels 1 to 20.
void selectPacked(const LocationRows& rows, std::optional<int> from, ChirpImport& import) {
  Selection selection(import);
  int channel = 0;
  std::optional<int> first = from, last;
  Outside outside;
  for (const auto& [location, row] : rows) {
    if ((from && location < *from) || channel == ChannelCount) {
      selection.skip(location, row);
      if (channel == ChannelCount && usable(row)) outside.add(location);
      continue;
    }
    if (!first) first = location;
    selection.take(location, row, usable(row) ? channel + 1 : 0);
    if (usable(row) && ++channel == ChannelCount) last = location;
  }
  if (first)
    skippedWarning(import, *first, last.value_or(MaxLocation), outside,
                   say("the radio has {1} channels; --first-location {2} with --pack takes from the first of them",
                       {std::to_string(ChannelCount), std::to_string(outside.lowest)}));
  if (channel == 0)
    import.noChannelReason = import.rows == 0                    ? say("the file has no rows below its header")
                             : import.skippedRows == import.rows ? say("none of its {1} is at a location from {2} on",
                                                                       {rowCount(import.rows), std::to_string(*from)})
                             : from ? say("no row from location {1} on can be a channel", {std::to_string(*from)})
                                    : say("no row can be a channel");
}

// The first `limit` of `notes`, in line order.
void firstNotes(std::vector<CsvRowNote>& notes, std::size_t limit) {
  std::stable_sort(notes.begin(), notes.end(),
                   [](const CsvRowNote& a, const CsvRowNote& b) { return a.line < b.line; });
  if (notes.size() > limit) notes.resize(limit);
}

// UTF-8 text without control bytes (a tab aside).
bool isPlainUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if ((lead < ' ' && lead != '\t') || lead == 0x7F) return false;
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                               : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool looksLikeCsv(std::string_view text) {
  constexpr std::size_t MinFields = 3;
  if (text.find('\0') != std::string_view::npos) return false;
  const std::string_view headerLine = csvHeaderLine(text);
  if (!isPlainUtf8(headerLine)) return false;
  CsvRecords records(headerLine, dialectOf(headerLine).separator);
  CsvRecord header;
  return records.next(header) && header.fields.size() >= MinFields;
}

std::optional<std::string> whyNotChirpCsv(std::string_view text) {
  const std::string_view headerLine = csvHeaderLine(text);
  if (trimmedField(headerLine).empty()) return say("its first line is empty");
  CsvRecords records(headerLine, dialectOf(headerLine).separator);
  CsvRecord header;
  if (!records.next(header))
    return records.error() && records.error()->tooManyFields
               ? say("its first line: {1}", {records.error()->reason})
               : say("its first line opens a quote that it does not close");
  const auto columns = findChirpColumns(header.fields);
  if (const auto* missing = std::get_if<const char*>(&columns))
    return say("its first line names no column {1}", {*missing});
  return std::nullopt;
}

std::variant<ChirpImport, ChirpImportError> readChirpCsv(std::string_view text, const ChirpSelection& selection) {
  const CsvDialect dialect = dialectOf(csvHeaderLine(text));
  CsvRecords records(text, dialect.separator);
  const auto nextRecord = [&](CsvRecord& record) {
    while (records.next(record))
      if (!record.fields.front().starts_with('#')) return true;  // a comment, as CHIRP keeps them
    return false;
  };
  const auto syntaxError = [&] { return ChirpImportError{records.error()->line, records.error()->reason}; };
  CsvRecord header;
  if (!nextRecord(header)) {
    if (records.error()) return syntaxError();
    return ChirpImportError{1, say("the file is empty: no header")};
  }
  const auto found = findChirpColumns(header.fields);
  if (const auto* missing = std::get_if<const char*>(&found))
    return ChirpImportError{header.line, say("the header has no column {1}", {*missing})};
  const ChirpColumns& columns = std::get<ChirpColumns>(found);

  ChirpImport import;
  LocationRows rows;
  CsvRecord record;
  while (nextRecord(record)) {
    const std::vector<std::string>& fields = record.fields;
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return trimmedField(f).empty(); }))
      continue;  // spreadsheets end files with empty rows
    ++import.rows;
    const auto location = rowLocation(fields, columns);
    if (const auto* reason = std::get_if<std::string>(&location)) {
      if (import.unusable.size() < selection.noteLimit) import.unusable.push_back({record.line, *reason});
      ++import.unusableRows;
      continue;
    }
    LocationRow& row = rows[std::get<int>(location)];
    std::optional<std::string> reading;
    RowMemory memory = rowMemory(fields, columns, dialect, reading);
    if (row.firstLines.size() <= MaxEarlierLines) row.firstLines.push_back(record.line);
    ++row.rows;
    if (row.rows > 1 && usable(row) && !std::holds_alternative<ChannelFrequencies>(memory)) {
      if (row.passedOver.size() < MaxEarlierLines) row.passedOver.push_back({record.line, passedOverReason(memory)});
      continue;
    }
    row.earlierRows = row.rows - 1;
    row.passedOver.clear();  // rows before the one that now stands
    row.line = record.line;
    row.memory = std::move(memory);
    row.lost = usable(row) ? lostSettings(fields, columns) : std::nullopt;
    row.reading = usable(row) ? std::move(reading) : std::nullopt;
    row.aside = usable(row) ? memoryAside(fields, columns) : ChirpChannelAside{};
  }
  if (records.error()) return syntaxError();
  if (selection.pack) selectPacked(rows, selection.firstLocation, import);
  else selectByLocation(rows, selection.firstLocation.value_or(DefaultFirstLocation), selection.skipUnusable, import);
  firstNotes(import.unusable, selection.noteLimit);
  firstNotes(import.warnings, selection.noteLimit);
  return import;
}

}  // namespace kavolt
