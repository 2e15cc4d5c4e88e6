// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/chirp_csv_rows.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/text.hpp"
#include "textnum/note.hpp"
#include "textnum/translation.hpp"

namespace kavolt {
namespace {

constexpr int HertzDecimals = 6;  // MHz with six decimals is a whole number of hertz
constexpr int MaxMegahertzDigits = 6;
constexpr std::int64_t HertzPerMegahertz = 1000000;
// What CHIRP's memory holds as its offset until a row gives one, on every
// band.
constexpr std::int64_t ChirpDefaultOffsetHertz = 600000;

bool allDigits(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "145.6", "145.600000", "145,6" in a file of decimal commas: a decimal
// number of MHz, read exactly into hertz.
std::optional<std::int64_t> parseMegahertz(std::string_view text, const CsvDialect& dialect) {
  text = trimmedField(text);
  std::size_t point = text.find('.');
  if (dialect.decimalComma && point == std::string_view::npos) point = text.find(',');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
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

// Frequencies are held in 64 bits until they are known to be on the raster:
// a large number must not wrap round onto a channel.
// `refusal` is the message's format: the frequency ({1}) and the raster ({2}).
std::variant<int, Unusable> onRaster(const char* refusal, std::int64_t hertz, std::string_view asWritten) {
  if (hertz >= 0 && hertz <= INT32_MAX && byteOfFrequency(static_cast<int>(hertz))) return static_cast<int>(hertz);
  return Unusable{say(refusal, {trimmedField(asWritten), rasterDescription()})};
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

std::variant<std::int64_t, Unusable> megahertzValue(const char* column, std::string_view text,
                                                    const CsvDialect& dialect) {
  const std::optional<std::int64_t> hertz = parseMegahertz(text, dialect);
  if (!hertz) return Unusable{say("{1} {2} is not a number of MHz", {column, quotedForMessage(text)})};
  return *hertz;
}

std::string_view field(const std::vector<std::string>& fields, CsvColumn column) {
  return column && *column < fields.size() ? trimmedField(fields[*column]) : "";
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

// An Offset as CHIRP reads one: a sign belongs to its whole MHz alone, the
// decimals after the point count upwards whatever the sign, so that
// -0.600000 is 0.6 MHz and -1.600000 is -0.4 MHz. A sign is told in
// `reading`.
std::variant<std::int64_t, Unusable> offsetValue(std::string_view text, const CsvDialect& dialect,
                                                 std::optional<std::string>& reading) {
  const bool minus = text.starts_with('-');
  const std::string_view magnitude = text.starts_with('-') || text.starts_with('+') ? text.substr(1) : text;
  const std::optional<std::int64_t> hertz = parseMegahertz(magnitude, dialect);
  if (!hertz || trimmedField(magnitude) != magnitude)
    return Unusable{say("{1} {2} is not a number of MHz", {"Offset", quotedForMessage(text)})};
  if (!minus) return *hertz;
  const std::int64_t whole = *hertz / HertzPerMegahertz * HertzPerMegahertz;
  const std::int64_t value = -whole + *hertz % HertzPerMegahertz;
  reading = whole == 0 ? say("Offset {1} is read as CHIRP reads it, {2} MHz: CHIRP drops the sign of an offset below "
                             "1 MHz",
                             {shown(text), exactMegahertz(value)})
                       : say("Offset {1} is read as CHIRP reads it, {2} MHz: CHIRP gives the sign to the whole MHz "
                             "only",
                             {shown(text), exactMegahertz(value)});
  return value;
}

}  // namespace

CsvDialect dialectOf(std::string_view headerLine) {
  const auto semicolons = std::count(headerLine.begin(), headerLine.end(), ';');
  const auto commas = std::count(headerLine.begin(), headerLine.end(), ',');
  return semicolons > commas ? CsvDialect{';', true} : CsvDialect{',', false};
}

std::string_view trimmedField(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::variant<ChirpColumns, const char*> findChirpColumns(const std::vector<std::string>& header) {
  const auto find = [&](std::string_view name) -> CsvColumn {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (trimmedField(header[i]) == name) return i;
    return std::nullopt;
  };
  const auto location = find("Location");
  const auto frequency = find("Frequency");
  // Of a list of another program, which names neither, the frequencies
  // are what is missed.
  if (!frequency) return "Frequency";
  if (!location) return "Location";
  return ChirpColumns{*location,         *frequency,        find("Duplex"),   find("Offset"),    find("Tone"),
                      find("rToneFreq"), find("cToneFreq"), find("DtcsCode"), find("CrossMode"), find("Mode"),
                      find("Name")};
}

std::variant<int, std::string> rowLocation(const std::vector<std::string>& fields, const ChirpColumns& columns) {
  const std::string_view text = field(fields, columns.location);
  if (text.empty() || !allDigits(text)) return say("Location {1} is not a whole number", {quotedForMessage(text)});
  // Leading zeros are the number they spell, as CHIRP reads them.
  const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
  if (digits.size() > std::to_string(MaxLocation).size() || std::stoi(std::string(digits)) > MaxLocation)
    return say("Location {1} is beyond {2}, more memories than a radio has",
               {quotedForMessage(text), std::to_string(MaxLocation)});
  return std::stoi(std::string(digits));
}

RowMemory rowMemory(const std::vector<std::string>& fields, const ChirpColumns& columns, const CsvDialect& dialect,
                    std::optional<std::string>& reading) {
  const std::string_view frequencyText = field(fields, columns.frequency);
  if (frequencyText.empty()) return NoMemory{};
  const auto rx = megahertzValue("Frequency", frequencyText, dialect);
  if (const auto* unusable = std::get_if<Unusable>(&rx)) return *unusable;
  const auto rxOnRaster = onRaster(translatable("the frequency {1} MHz is not a channel of this radio ({2})"),
                                   std::get<std::int64_t>(rx), frequencyText);
  if (const auto* unusable = std::get_if<Unusable>(&rxOnRaster)) return *unusable;
  const int rxHertz = std::get<int>(rxOnRaster);

  const std::string duplex(field(fields, columns.duplex));
  if (duplex.empty()) return ChannelFrequencies{rxHertz, rxHertz};
  if (duplex == "off")
    return Unusable{say("Duplex off (receive only) cannot be stored: every channel of this radio transmits")};
  if (duplex != "+" && duplex != "-" && duplex != "split")
    return Unusable{say("Duplex {1} is none of \"\", \"+\", \"-\", \"split\"", {quotedForMessage(duplex)})};
  std::int64_t shift = ChirpDefaultOffsetHertz;
  if (columns.offset) {
    const auto offset = offsetValue(field(fields, columns.offset), dialect, reading);
    if (const auto* unusable = std::get_if<Unusable>(&offset)) return *unusable;
    shift = std::get<std::int64_t>(offset);
  } else {
    reading = say("Duplex {1} in a list without an Offset column is read as CHIRP reads it, with its default offset "
                  "of {2} MHz",
                  {shown(duplex), exactMegahertz(ChirpDefaultOffsetHertz)});
  }
  const std::int64_t tx = duplex == "split" ? shift : duplex == "+" ? rxHertz + shift : rxHertz - shift;
  const auto txOnRaster = onRaster(translatable("the transmit frequency {1} MHz is not a channel of this radio ({2})"),
                                   tx, exactMegahertz(tx));
  // A transmit frequency that comes of CHIRP's reading says so.
  if (const auto* unusable = std::get_if<Unusable>(&txOnRaster))
    return reading ? Unusable{say("{1}; {2}", {unusable->reason, *reading})} : *unusable;
  return ChannelFrequencies{std::get<int>(txOnRaster), rxHertz};
}

namespace {

// A setting's value as CHIRP reads it: its column's; for a tone that the
// file has only the other column of, that one's, as CHIRP then uses one
// for both; CHIRP's default where neither column is there.
std::string_view settingValue(const std::vector<std::string>& fields, CsvColumn column, CsvColumn instead,
                              std::string_view chirpDefault) {
  if (column) return field(fields, column);
  if (instead) return field(fields, instead);
  return chirpDefault;
}

// "tone mode TSQL 88.5 Hz", or "tone mode TSQL" where the value is empty.
std::string toneWithValue(std::string_view tone, std::string_view value, const char* format) {
  if (value.empty()) return say("tone mode {1}", {shown(tone)});
  return say(format, {shown(tone), shown(value)});
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

ChirpChannelAside memoryAside(const std::vector<std::string>& fields, const ChirpColumns& columns) {
  // A card's cell holds a name of this many characters.
  constexpr std::size_t NameLength = 16;
  ChirpChannelAside aside{std::string(field(fields, columns.name).substr(0, NameLength)), ""};
  const std::string_view tone = field(fields, columns.tone);
  const std::string_view cross = settingValue(fields, columns.crossMode, std::nullopt, "Tone->Tone");
  const bool sendsTone = tone == "Tone" || (tone == "Cross" && cross.starts_with("Tone->"));
  const bool sendsCode = tone == "DTCS" || tone == "DTCS-R" || (tone == "Cross" && cross.starts_with("DTCS->"));
  std::string_view value;
  if (sendsTone) value = settingValue(fields, columns.rToneFreq, columns.cToneFreq, "88.5");
  if (tone == "TSQL" || tone == "TSQL-R") value = settingValue(fields, columns.cToneFreq, columns.rToneFreq, "88.5");
  if (sendsCode) value = settingValue(fields, columns.dtcsCode, std::nullopt, "023");
  if (!value.empty()) aside.tone = (sendsCode ? "DCS " : "CTCSS ") + std::string(value) + (sendsCode ? "" : " Hz");
  return aside;
}

std::optional<std::string> lostSettings(const std::vector<std::string>& fields, const ChirpColumns& columns) {
  std::vector<std::string> lost;
  const std::string_view tone = field(fields, columns.tone);
  if (!tone.empty()) {
    std::string what = say("tone mode {1}", {shown(tone)});
    if (tone == "Tone")
      what = toneWithValue(tone, settingValue(fields, columns.rToneFreq, columns.cToneFreq, "88.5"),
                           translatable("tone mode {1} {2} Hz"));
    if (tone == "TSQL" || tone == "TSQL-R")
      what = toneWithValue(tone, settingValue(fields, columns.cToneFreq, columns.rToneFreq, "88.5"),
                           translatable("tone mode {1} {2} Hz"));
    if (tone == "DTCS" || tone == "DTCS-R")
      what = toneWithValue(tone, settingValue(fields, columns.dtcsCode, std::nullopt, "023"),
                           translatable("tone mode {1} code {2}"));
    if (tone == "Cross")
      what = toneWithValue(tone, settingValue(fields, columns.crossMode, std::nullopt, "Tone->Tone"),
                           translatable("tone mode {1} {2}"));
    lost.push_back(what);
  }
  // This radio's FM, whatever the case it is written in.
  const std::string_view mode = field(fields, columns.mode);
  if (!mode.empty() && !equalIgnoringCase(mode, "FM") && !equalIgnoringCase(mode, "NFM"))
    lost.push_back(say("mode {1}", {shown(mode)}));
  if (lost.empty()) return std::nullopt;
  std::string text = lost.front();
  for (std::size_t i = 1; i < lost.size(); ++i) text = say("{1} and {2}", {text, lost[i]});
  return text;
}

}  // namespace kavolt
