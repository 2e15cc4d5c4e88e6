// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "plan/chirp_csv.hpp"
#include "plan/csv_records.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

constexpr int HertzDecimals = 6;  // MHz with six decimals is a whole number of hertz
constexpr int MaxMegahertzDigits = 6;
constexpr int MaxLocationDigits = 9;

struct Refusal {
  std::string reason;
};

// How the file writes its rows: CHIRP's commas and decimal points, or the
// semicolons and decimal commas of a spreadsheet saved where the comma is
// the decimal mark (which then may write decimal points as well).
struct Dialect {
  char separator = ',';
  bool decimalComma = false;
};

Dialect dialectOf(std::string_view headerLine) {
  const auto semicolons = std::count(headerLine.begin(), headerLine.end(), ';');
  const auto commas = std::count(headerLine.begin(), headerLine.end(), ',');
  return semicolons > commas ? Dialect{';', true} : Dialect{',', false};
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "145.6", "145.600000", "145,6" in a file of decimal commas: a decimal
// number of MHz, read exactly into hertz.
std::optional<std::int64_t> parseMegahertz(std::string_view text, const Dialect& dialect) {
  text = trimmed(text);
  std::size_t point = text.find('.');
  if (dialect.decimalComma && point == std::string_view::npos) point = text.find(',');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > MaxMegahertzDigits || !allDigits(whole) || !allDigits(fraction))
    return std::nullopt;
  std::int64_t hertz = 0;
  for (const char digit : whole) hertz = hertz * 10 + (digit - '0');
  for (int place = 0; place < HertzDecimals; ++place)
    hertz = hertz * 10 +
            (static_cast<std::size_t>(place) < fraction.size() ? fraction[static_cast<std::size_t>(place)] - '0' : 0);
  // Decimals past the hertz must be zeros: nothing on the raster has them.
  if (fraction.size() > HertzDecimals && fraction.find_first_not_of('0', HertzDecimals) != std::string_view::npos)
    return std::nullopt;
  return hertz;
}

std::optional<int> parseLocation(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.size() > MaxLocationDigits) return std::nullopt;
  int location = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    location = location * 10 + (c - '0');
  }
  return location;
}

// Frequencies are held in 64 bits until they are known to be on the raster:
// a large number must not wrap round onto a channel.
std::variant<int, Refusal> onRaster(const char* what, std::int64_t hertz, std::string_view asWritten) {
  if (hertz >= 0 && hertz <= INT32_MAX && byteOfFrequency(static_cast<int>(hertz))) return static_cast<int>(hertz);
  return Refusal{std::string(what) + " " + std::string(trimmed(asWritten)) + " MHz is not a channel of this radio (" +
                 rasterDescription() + ")"};
}

// A computed frequency as MHz with every decimal it has.
std::string exactMegahertz(std::int64_t hertz) {
  std::string text = hertz < 0 ? "-" : "";
  const std::int64_t magnitude = hertz < 0 ? -hertz : hertz;
  std::string fraction = std::to_string(magnitude % 1000000);
  fraction.insert(0, static_cast<std::size_t>(HertzDecimals) - fraction.size(), '0');
  while (fraction.size() > 4 && fraction.back() == '0') fraction.pop_back();
  return text + std::to_string(magnitude / 1000000) + "." + fraction;
}

std::variant<std::int64_t, Refusal> megahertzValue(const char* column, std::string_view text, const Dialect& dialect) {
  const std::optional<std::int64_t> hertz = parseMegahertz(text, dialect);
  if (!hertz) return Refusal{std::string(column) + " " + quotedForMessage(text) + " is not a number of MHz"};
  return *hertz;
}

using Column = std::optional<std::size_t>;

struct Columns {
  std::size_t location, frequency;
  Column duplex, offset, tone, rToneFreq, cToneFreq, dtcsCode, crossMode, mode;
};

struct MissingColumn {
  const char* name;
};

std::variant<Columns, MissingColumn> findColumns(const std::vector<std::string>& header) {
  const auto find = [&](std::string_view name) -> Column {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (trimmed(header[i]) == name) return i;
    return std::nullopt;
  };
  const auto location = find("Location");
  const auto frequency = find("Frequency");
  if (!location) return MissingColumn{"Location"};
  if (!frequency) return MissingColumn{"Frequency"};
  return Columns{*location,         *frequency,        find("Duplex"),   find("Offset"),    find("Tone"),
                 find("rToneFreq"), find("cToneFreq"), find("DtcsCode"), find("CrossMode"), find("Mode")};
}

std::string_view field(const std::vector<std::string>& fields, Column column) {
  return column && *column < fields.size() ? trimmed(fields[*column]) : "";
}

// The two frequencies of one row, or why the radio cannot hold it.
std::variant<ChannelFrequencies, Refusal> rowFrequencies(const std::vector<std::string>& fields, const Columns& columns,
                                                         const Dialect& dialect) {
  const std::string_view frequencyText = field(fields, columns.frequency);
  const auto rx = megahertzValue("Frequency", frequencyText, dialect);
  if (const auto* refusal = std::get_if<Refusal>(&rx)) return *refusal;
  const auto rxOnRaster = onRaster("the frequency", std::get<std::int64_t>(rx), frequencyText);
  if (const auto* refusal = std::get_if<Refusal>(&rxOnRaster)) return *refusal;
  const int rxHertz = std::get<int>(rxOnRaster);

  const std::string duplex(field(fields, columns.duplex));
  if (duplex.empty()) return ChannelFrequencies{rxHertz, rxHertz};
  if (duplex == "off")
    return Refusal{"Duplex off (receive only) cannot be stored: every channel of this radio transmits"};
  if (duplex != "+" && duplex != "-" && duplex != "split")
    return Refusal{"Duplex " + quotedForMessage(duplex) + " is none of \"\", \"+\", \"-\", \"split\""};
  const auto offset = megahertzValue("Offset", field(fields, columns.offset), dialect);
  if (const auto* refusal = std::get_if<Refusal>(&offset)) return *refusal;
  const std::int64_t shift = std::get<std::int64_t>(offset);
  const std::int64_t tx = duplex == "split" ? shift : duplex == "+" ? rxHertz + shift : rxHertz - shift;
  const auto txOnRaster = onRaster("the transmit frequency", tx, exactMegahertz(tx));
  if (const auto* refusal = std::get_if<Refusal>(&txOnRaster)) return *refusal;
  return ChannelFrequencies{std::get<int>(txOnRaster), rxHertz};
}

// A value of the file named in a warning: as it is where it is a word or a
// number as CHIRP writes them ("TSQL", "88.5", "Tone->DTCS"), otherwise
// quoted as messages quote text.
std::string shown(std::string_view value) {
  const auto plain = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
           c == '>';
  };
  if (!value.empty() && value.size() <= QuotedLength && std::all_of(value.begin(), value.end(), plain))
    return std::string(value);
  return quotedForMessage(value);
}

// What the row asks for besides its frequencies that this radio cannot do:
// it has no tone encoder or decoder and works in FM only.
std::optional<std::string> lostSettings(const std::vector<std::string>& fields, const Columns& columns) {
  std::vector<std::string> lost;
  const std::string_view tone = field(fields, columns.tone);
  if (!tone.empty()) {
    std::string what = "tone mode " + shown(tone);
    if (tone == "Tone") what += " " + shown(field(fields, columns.rToneFreq)) + " Hz";
    if (tone == "TSQL" || tone == "TSQL-R") what += " " + shown(field(fields, columns.cToneFreq)) + " Hz";
    if (tone == "DTCS" || tone == "DTCS-R") what += " code " + shown(field(fields, columns.dtcsCode));
    if (tone == "Cross") what += " " + shown(field(fields, columns.crossMode));
    lost.push_back(what);
  }
  const std::string_view mode = field(fields, columns.mode);
  if (!mode.empty() && mode != "FM" && mode != "NFM") lost.push_back("mode " + shown(mode));
  if (lost.empty()) return std::nullopt;
  std::string text = lost.front();
  for (std::size_t i = 1; i < lost.size(); ++i) text += " and " + lost[i];
  return text;
}

bool allEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

}  // namespace

std::optional<std::string> whyNotChirpCsv(std::string_view text) {
  const std::string_view headerLine = csvHeaderLine(text);
  if (trimmed(headerLine).empty()) return "its first line is empty";
  CsvRecords records(headerLine, dialectOf(headerLine).separator);
  CsvRecord header;
  if (!records.next(header))
    return records.error() && records.error()->tooManyFields
               ? "its first line: " + records.error()->reason
               : std::string("its first line opens a quote that it does not close");
  const auto columns = findColumns(header.fields);
  if (const auto* missing = std::get_if<MissingColumn>(&columns))
    return std::string("its first line names no column ") + missing->name;
  return std::nullopt;
}

std::variant<ChirpImport, ChirpImportError> readChirpCsv(std::string_view text, int firstLocation) {
  const Dialect dialect = dialectOf(csvHeaderLine(text));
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
    return ChirpImportError{1, "the file is empty: no header"};
  }
  const auto found = findColumns(header.fields);
  if (const auto* missing = std::get_if<MissingColumn>(&found))
    return ChirpImportError{header.line, std::string("the header has no column ") + missing->name};
  const Columns& columns = std::get<Columns>(found);

  ChirpImport import;
  std::array<int, ChannelCount> lineOfChannel{};
  CsvRecord record;
  while (nextRecord(record)) {
    const std::vector<std::string>& fields = record.fields;
    if (allEmpty(fields)) continue;  // spreadsheets end files with empty rows
    ++import.rows;
    // The reason is only made for a row whose note is kept.
    const auto refuse = [&](const auto& reason) {
      if (import.unusable.size() < MaxRowNotes) import.unusable.push_back({record.line, reason()});
      ++import.unusableRows;
    };
    const std::string locationText(field(fields, columns.location));
    const std::optional<int> location = parseLocation(locationText);
    if (!location) {
      refuse([&] { return "Location " + quotedForMessage(locationText) + " is not a whole number"; });
      continue;
    }
    const int channel = *location - firstLocation + 1;
    if (channel < 1 || channel > ChannelCount) {
      ++import.skippedRows;
      import.lowestSkipped = std::min(import.lowestSkipped.value_or(*location), *location);
      continue;
    }
    int& seen = lineOfChannel[static_cast<std::size_t>(channel - 1)];
    if (seen != 0) {
      refuse([&] {
        return "location " + std::to_string(*location) + " is given twice (first on line " + std::to_string(seen) + ")";
      });
      continue;
    }
    seen = record.line;
    const auto frequencies = rowFrequencies(fields, columns, dialect);
    if (const auto* refusal = std::get_if<Refusal>(&frequencies)) {
      refuse([&] { return refusal->reason; });
      continue;
    }
    import.channels[static_cast<std::size_t>(channel - 1)] = std::get<ChannelFrequencies>(frequencies);
    if (const auto lost = lostSettings(fields, columns))
      import.losses.push_back({record.line, "channel " + std::to_string(channel) + " (location " +
                                                std::to_string(*location) + ") gets its frequencies only: " + *lost +
                                                " cannot be stored"});
  }
  if (records.error()) return syntaxError();
  return import;
}

}  // namespace kavolt
