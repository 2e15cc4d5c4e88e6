// SPDX-License-Identifier: GPL-3.0-or-later
// readChirpCsv on arbitrary text, from a first location the first byte
// chooses (a digit is itself, so that a seed reads as a digit and a CSV
// file; any other byte its value modulo 30). A whole-file refusal names a
// line of the file; every row noted names a line below the header, in line
// order; the channels it gives are all on the radio's raster; and they come
// back the same through writeChirpCsv and readChirpCsv, from the same first
// location, with nothing refused or warned.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.hpp"
#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"

namespace {

using namespace kavolt;
using namespace kavolt::fuzzing;

// Lines as a text editor counts them: LF, CR LF and a bare CR end one.
int lineCount(const std::string& text) {
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  return lines;
}

// Notes on rows of the file; in the order of their lines where they are noted
// as the file is read, not where they follow the channels (a location's last
// row stands, so channel 1's row may come after channel 5's).
void requireRowLines(const std::vector<CsvRowNote>& notes, int lines, const char* what, bool inLineOrder) {
  int previous = 2;
  for (const CsvRowNote& note : notes) {
    require(note.line >= previous && note.line <= lines && !note.text.empty(), [&] {
      return std::string(what) + " on line " + std::to_string(note.line) + " of " + std::to_string(lines) + ": " +
             quoted(note.text);
    });
    if (inLineOrder) previous = note.line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  const int firstLocation = choice >= '0' && choice <= '9' ? choice - '0' : choice % 30;
  // A first byte from 128 on takes the usable memories in turn (--pack).
  const ChirpSelection selection{firstLocation, choice >= 128};
  const std::string text = input.rest();
  const int lines = lineCount(text);
  const auto result = readChirpCsv(text, selection);
  if (const auto* error = std::get_if<ChirpImportError>(&result)) {
    require(error->line >= 1 && error->line <= lines,
            [&] { return "a refusal on line " + std::to_string(error->line) + " of " + std::to_string(lines); });
    require(!error->reason.empty(), [] { return std::string("a refusal without a reason"); });
    return 0;
  }
  const ChirpImport& import = std::get<ChirpImport>(result);
  requireRowLines(import.unusable, lines, "an unusable row", true);
  requireRowLines(import.losses, lines, "a loss", false);
  require(import.skippedRows + import.unusableRows <= import.rows &&
              import.unusable.size() == std::min(MaxRowNotes, static_cast<std::size_t>(import.unusableRows)),
          [] { return std::string("more rows noted than read, or the first ones not kept"); });
  for (const ChannelFrequencies& channel : import.channels) {
    require(channel.txHertz.has_value() == channel.rxHertz.has_value(),
            [] { return std::string("a channel with one frequency of two"); });
    if (!channel.rxHertz) continue;
    require(byteOfFrequency(*channel.rxHertz) && byteOfFrequency(*channel.txHertz), [&] {
      return "a channel off the raster: " + std::to_string(*channel.txHertz) + " / " + std::to_string(*channel.rxHertz);
    });
  }
  const auto again = readChirpCsv(writeChirpCsv(import.channels, firstLocation), ChirpSelection{firstLocation});
  const auto* back = std::get_if<ChirpImport>(&again);
  require(back != nullptr && back->unusable.empty() && back->losses.empty() && back->skippedRows == 0,
          [] { return std::string("the written CSV is refused or warned about"); });
  for (std::size_t k = 0; k < import.channels.size(); ++k)
    require(back->channels[k].txHertz == import.channels[k].txHertz &&
                back->channels[k].rxHertz == import.channels[k].rxHertz,
            [&] { return "channel " + std::to_string(k + 1) + " changes through CSV"; });
  return 0;
}
