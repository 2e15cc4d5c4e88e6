// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of a CHIRP CSV file, read for what this radio can hold: its
// location, and the memory it gives, or why the radio cannot hold it.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plan/channel_plan.hpp"
#include "plan/chirp_csv.hpp"

namespace kavolt {

// How the file writes its rows: CHIRP's commas and decimal points, or the
// semicolons and decimal commas of a spreadsheet saved where the comma is
// the decimal mark (which then may write decimal points as well).
struct CsvDialect {
  char separator = ',';
  bool decimalComma = false;
};

// A header line with more semicolons than commas makes a file of
// semicolons with decimal commas.
CsvDialect dialectOf(std::string_view headerLine);

using CsvColumn = std::optional<std::size_t>;

struct ChirpColumns {
  std::size_t location, frequency;
  CsvColumn duplex, offset, tone, rToneFreq, cToneFreq, dtcsCode, crossMode, mode, name;
};

// The columns found by their names in the header, or the name of one that
// is needed and missing.
std::variant<ChirpColumns, const char*> findChirpColumns(const std::vector<std::string>& header);

std::string_view trimmedField(std::string_view text);

// The row's location as written, leading zeros and all; or why it is none.
std::variant<int, std::string> rowLocation(const std::vector<std::string>& fields, const ChirpColumns& columns);

// A row whose Frequency is empty: CHIRP reads it as an empty memory.
struct NoMemory {};

// A row that cannot be a channel, and why.
struct Unusable {
  std::string reason;
};

using RowMemory = std::variant<ChannelFrequencies, NoMemory, Unusable>;

// The two frequencies of a row, as the radio's channel. `reading` gets what
// a warning is to say of a row read as CHIRP reads it, where a reader might
// think otherwise: an Offset with a minus sign, a Duplex without an Offset
// column.
RowMemory rowMemory(const std::vector<std::string>& fields, const ChirpColumns& columns, const CsvDialect& dialect,
                    std::optional<std::string>& reading);

// What a row's memory holds besides its frequencies that the operator must
// know, for the channel card: its name (as much as a card's cell holds), and
// the tone the repeater wants, which this radio does not send: CHIRP's
// transmit tone or code of its tone mode, the tone squelch's tone for TSQL.
ChirpChannelAside memoryAside(const std::vector<std::string>& fields, const ChirpColumns& columns);

// What the row asks for besides its frequencies that this radio cannot do
// (it has no tone encoder or decoder and works in FM only); none when it
// asks for nothing more.
std::optional<std::string> lostSettings(const std::vector<std::string>& fields, const ChirpColumns& columns);

}  // namespace kavolt
