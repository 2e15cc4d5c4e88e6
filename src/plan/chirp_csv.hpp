#pragma once
// Channel plans in the CSV format of CHIRP, the common radio-programming
// tool: one row per memory, columns found by the header's names. Frequency
// is the receive frequency; Duplex and Offset give the transmit one ("" for
// simplex, "+" or "-" with the offset, "split" with the transmit frequency
// itself as the Offset).

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "plan/channel_plan.hpp"

namespace kavolt {

using ChannelFrequencyTable = std::array<ChannelFrequencies, ChannelCount>;

struct ChirpImport {
  ChannelFrequencyTable channels;  // locations without a row stay empty entries
  int skippedRows = 0;             // rows with a location other than 1 to 20
};

struct ChirpImportError {
  int line = 0;  // 1 is the header
  std::string reason;
};

// Locations 1 to 20 become channels 1 to 20. Tones, names, power and the
// other columns have no place in this radio's memory and are not read. A row
// the radio cannot hold (a frequency off its raster, no transmit, a
// malformed number, a location given twice) is refused.
std::variant<ChirpImport, ChirpImportError> readChirpCsv(std::string_view text);

// A CSV file as CHIRP writes one (its header, CR LF line ends), a row for
// each channel whose both frequencies are known. The columns this radio has
// no use for get CHIRP's defaults.
std::string writeChirpCsv(const ChannelFrequencyTable& channels);

// Whether a file's text starts like a CHIRP export: a header line that names
// the columns Location and Frequency.
bool looksLikeChirpCsv(std::string_view text);

}  // namespace kavolt
