#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"

namespace kavolt {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int HertzDecimals = 6;  // MHz with six decimals is a whole number of hertz
constexpr int MaxMegahertzDigits = 6;

struct Refusal {
  std::string reason;
};

// The fields of one line; quoted fields may hold commas and doubled quotes.
std::optional<std::vector<std::string>> splitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "145.6", "145.600000": a decimal number of MHz, read exactly into hertz.
std::optional<std::int64_t> parseMegahertz(std::string_view text) {
  text = trimmed(text);
  const std::size_t point = text.find('.');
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
  if (text.empty() || text.size() > 9) return std::nullopt;
  int location = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    location = location * 10 + (c - '0');
  }
  return location;
}

constexpr const char* RasterDescription =
    "not a channel of this radio (12.5 kHz steps from 144.3000 to 145.5375 MHz and 145.5500 to 146.7875 MHz)";

// Frequencies are held in 64 bits until they are known to be on the raster:
// a large number must not wrap round onto a channel.
std::variant<int, Refusal> onRaster(const char* what, std::int64_t hertz, std::string_view asWritten) {
  if (hertz >= 0 && hertz <= INT32_MAX && byteOfFrequency(static_cast<int>(hertz))) return static_cast<int>(hertz);
  return Refusal{std::string(what) + " " + std::string(trimmed(asWritten)) + " MHz is " + RasterDescription};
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

std::variant<std::int64_t, Refusal> megahertzValue(const char* column, std::string_view text) {
  const std::optional<std::int64_t> hertz = parseMegahertz(text);
  if (!hertz) return Refusal{std::string(column) + " \"" + std::string(text) + "\" is not a number of MHz"};
  return *hertz;
}

struct Columns {
  std::size_t location, frequency;
  std::optional<std::size_t> duplex, offset;
};

std::variant<Columns, Refusal> findColumns(const std::vector<std::string>& header) {
  const auto find = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (trimmed(header[i]) == name) return i;
    return std::nullopt;
  };
  const auto location = find("Location");
  const auto frequency = find("Frequency");
  if (!location) return Refusal{"the header has no column Location"};
  if (!frequency) return Refusal{"the header has no column Frequency"};
  return Columns{*location, *frequency, find("Duplex"), find("Offset")};
}

std::string field(const std::vector<std::string>& fields, std::optional<std::size_t> column) {
  return column && *column < fields.size() ? fields[*column] : "";
}

// The two frequencies of one row, or why the radio cannot hold it.
std::variant<ChannelFrequencies, Refusal> rowFrequencies(const std::vector<std::string>& fields,
                                                         const Columns& columns) {
  const std::string frequencyText = field(fields, columns.frequency);
  const auto rx = megahertzValue("Frequency", frequencyText);
  if (const auto* refusal = std::get_if<Refusal>(&rx)) return *refusal;
  const auto rxOnRaster = onRaster("the frequency", std::get<std::int64_t>(rx), frequencyText);
  if (const auto* refusal = std::get_if<Refusal>(&rxOnRaster)) return *refusal;
  const int rxHertz = std::get<int>(rxOnRaster);

  const std::string duplex(trimmed(field(fields, columns.duplex)));
  if (duplex.empty()) return ChannelFrequencies{rxHertz, rxHertz};
  if (duplex == "off")
    return Refusal{"Duplex off (receive only) cannot be stored: every channel of this radio transmits"};
  if (duplex != "+" && duplex != "-" && duplex != "split")
    return Refusal{"Duplex \"" + duplex + "\" is none of \"\", \"+\", \"-\", \"split\""};
  const std::string offsetText = field(fields, columns.offset);
  const auto offset = megahertzValue("Offset", offsetText);
  if (const auto* refusal = std::get_if<Refusal>(&offset)) return *refusal;
  const std::int64_t shift = std::get<std::int64_t>(offset);
  const std::int64_t tx = duplex == "split" ? shift : duplex == "+" ? rxHertz + shift : rxHertz - shift;
  const auto txOnRaster = onRaster("the transmit frequency", tx, exactMegahertz(tx));
  if (const auto* refusal = std::get_if<Refusal>(&txOnRaster)) return *refusal;
  return ChannelFrequencies{std::get<int>(txOnRaster), rxHertz};
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool allEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

}  // namespace

bool looksLikeChirpCsv(std::string_view text) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  const std::vector<std::string_view> lines = splitLines(text.substr(0, text.find('\n')));
  if (lines.empty()) return false;
  const auto header = splitFields(lines[0]);
  return header && std::holds_alternative<Columns>(findColumns(*header));
}

std::variant<ChirpImport, ChirpImportError> readChirpCsv(std::string_view text) {
  if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
  const std::vector<std::string_view> lines = splitLines(text);
  if (lines.empty()) return ChirpImportError{1, "the file is empty: no header"};
  const auto header = splitFields(lines[0]);
  if (!header) return ChirpImportError{1, "a quoted field is not closed"};
  const auto columns = findColumns(*header);
  if (const auto* refusal = std::get_if<Refusal>(&columns)) return ChirpImportError{1, refusal->reason};

  ChirpImport import;
  std::array<int, ChannelCount> lineOfLocation{};
  for (std::size_t index = 1; index < lines.size(); ++index) {
    const int line = static_cast<int>(index) + 1;
    const auto fields = splitFields(lines[index]);
    if (!fields) return ChirpImportError{line, "a quoted field is not closed"};
    if (allEmpty(*fields)) continue;  // spreadsheets end files with empty rows
    const std::string locationText = field(*fields, std::get<Columns>(columns).location);
    const std::optional<int> location = parseLocation(locationText);
    if (!location) return ChirpImportError{line, "Location \"" + locationText + "\" is not a whole number"};
    if (*location < 1 || *location > ChannelCount) {
      ++import.skippedRows;
      continue;
    }
    int& seen = lineOfLocation[static_cast<std::size_t>(*location - 1)];
    if (seen != 0)
      return ChirpImportError{line, "location " + std::to_string(*location) + " is given twice (first on line " +
                                        std::to_string(seen) + ")"};
    seen = line;
    const auto frequencies = rowFrequencies(*fields, std::get<Columns>(columns));
    if (const auto* refusal = std::get_if<Refusal>(&frequencies)) return ChirpImportError{line, refusal->reason};
    import.channels[static_cast<std::size_t>(*location - 1)] = std::get<ChannelFrequencies>(frequencies);
  }
  return import;
}

}  // namespace kavolt
