// readChirpCsv on arbitrary text. It refuses with a line inside the file or
// gives channels that are all on the radio's raster; a refusal names a line
// of the file; and what it gives, written as CSV and read again, is the same.

#include <cstdint>
#include <string>

#include "fuzz_input.hpp"
#include "plan/chirp_csv.hpp"
#include "plan/raster_frequencies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  FuzzInput input(data, size);
  const std::string text = input.rest();
  const auto result = readChirpCsv(text);
  if (const auto* error = std::get_if<ChirpImportError>(&result)) {
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    require(error->line >= 1 && static_cast<std::size_t>(error->line) <= lines,
            [&] { return "a refusal on line " + std::to_string(error->line) + " of " + std::to_string(lines); });
    require(!error->reason.empty(), [] { return std::string("a refusal without a reason"); });
    return 0;
  }
  const ChirpImport& import = std::get<ChirpImport>(result);
  for (const ChannelFrequencies& channel : import.channels) {
    require(channel.txHertz.has_value() == channel.rxHertz.has_value(),
            [] { return std::string("a channel with one frequency of two"); });
    if (!channel.rxHertz) continue;
    require(byteOfFrequency(*channel.rxHertz) && byteOfFrequency(*channel.txHertz), [&] {
      return "a channel off the raster: " + std::to_string(*channel.txHertz) + " / " + std::to_string(*channel.rxHertz);
    });
  }
  const auto again = readChirpCsv(writeChirpCsv(import.channels));
  const auto* back = std::get_if<ChirpImport>(&again);
  require(back != nullptr, [] { return std::string("the written CSV is refused"); });
  for (std::size_t k = 0; k < import.channels.size(); ++k)
    require(back->channels[k].txHertz == import.channels[k].txHertz &&
                back->channels[k].rxHertz == import.channels[k].rxHertz,
            [&] { return "channel " + std::to_string(k + 1) + " changes through CSV"; });
  return 0;
}
