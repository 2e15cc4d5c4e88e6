// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Channel plans in the CSV format of CHIRP, the common radio-programming
// tool: one row per memory, columns found by the header's names. Frequency
// is the receive frequency; Duplex and Offset give the transmit one ("" for
// simplex, "+" or "-" with the offset, "split" with the transmit frequency
// itself as the Offset).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plan/channel_plan.hpp"

namespace kavolt {

using ChannelFrequencyTable = std::array<ChannelFrequencies, ChannelCount>;

// The locations that become channels 1 to 20 unless told otherwise.
inline constexpr int DefaultFirstLocation = 1;
// Radios number their memories from 0 or 1 and hold a few thousand at most.
inline constexpr int MaxLocation = 9999;
inline constexpr int MaxFirstLocation = MaxLocation;

// A file's messages name at most this many rows, then how many more:
// enough to mend a file by, and a file of a million bad rows neither fills
// the memory nor the screen.
inline constexpr std::size_t MaxRowNotes = 20;

// Something about one row of the file, for a message on its line.
struct CsvRowNote {
  int line = 0;
  std::string text;
};

// Which rows become channels 1 to 20: locations `firstLocation` to
// `firstLocation` + 19; or, packed, the list's usable memories in the order
// of their locations, from `firstLocation` on (from the lowest when none
// is given), each location that cannot be a channel left out.
struct ChirpSelection {
  std::optional<int> firstLocation;
  bool pack = false;
  // Rows that cannot be a channel leave theirs empty, instead of refusing
  // the list: which other first location would take the list then.
  bool skipUnusable = false;
  // How many notes of each kind about rows are kept, the first by line.
  std::size_t noteLimit = MaxRowNotes;
};

// What a channel's memory holds that the EPROM does not, for the channel
// card: its name and the tone the repeater wants ("CTCSS 88.5 Hz", "DCS
// 023"), empty where the list gives none.
struct ChirpChannelAside {
  std::string name;
  std::string tone;
};

struct ChirpImport {
  ChannelFrequencyTable channels;  // channels without a usable row stay empty entries
  std::array<ChirpChannelAside, ChannelCount> asides;
  int rows = 0;                    // rows after the header, empty ones not counted
  int skippedRows = 0;             // rows at locations outside those taken
  std::optional<int> lowestSkipped;
  // Rows that cannot be a channel (a frequency off the raster, no transmit,
  // a malformed number or location): their channels stay empty, packed they
  // are left out. The first MaxRowNotes of them, and how many there are.
  std::vector<CsvRowNote> unusable;
  int unusableRows = 0;
  // What a channel's row asks for that the EPROM cannot hold (tones, a mode
  // other than FM), one note for each such channel.
  std::vector<CsvRowNote> losses;
  // Rows read otherwise than a reader might think, among those taken: a
  // location given again (the last row stands, as in CHIRP), a row without
  // a frequency (no memory, as in CHIRP). The first MaxRowNotes, and how
  // many there are.
  std::vector<CsvRowNote> warnings;
  int warningRows = 0;
  // About the file as a whole: the rows not taken, and where its usable
  // rows outside those taken are, with the option that takes them.
  std::vector<std::string> fileWarnings;
  // Why no row gave a channel, when none did, with the option that takes
  // the list's usable rows where it has any.
  std::string noChannelReason;
};

// A file that is no channel list at all.
struct ChirpImportError {
  int line = 0;  // 1 is the header
  std::string reason;
};

// Names, comments, power and the other columns have no place in this
// radio's memory and are not read. A header line with more semicolons than
// commas makes a file of semicolons with decimal commas, as spreadsheets
// save CSV where the comma is the decimal mark; lines starting with '#' are
// comments, as CHIRP keeps them.
std::variant<ChirpImport, ChirpImportError> readChirpCsv(std::string_view text, const ChirpSelection& selection = {});

// A CSV file as CHIRP writes one (its header, every column filled in as
// CHIRP's own reader needs it, CR LF line ends), a row for each channel
// whose both frequencies are known, channel k at location `firstLocation`
// + k - 1.
std::string writeChirpCsv(const ChannelFrequencyTable& channels, int firstLocation = DefaultFirstLocation);

// Why a file's text is not a CHIRP export, or none when its first line is a
// header that names the columns Location and Frequency.
std::optional<std::string> whyNotChirpCsv(std::string_view text);
inline bool looksLikeChirpCsv(std::string_view text) { return !whyNotChirpCsv(text); }

// Whether a file's text is CSV, a CHIRP export or another program's (a
// repeater directory's export, a spreadsheet's): no NUL byte, and a first
// line of UTF-8 text without control bytes that holds at least three
// fields. No image starts so (its first byte is 255, no UTF-8), nor any plan
// that a run takes (a call sign holds no comma).
bool looksLikeCsv(std::string_view text);

}  // namespace kavolt
