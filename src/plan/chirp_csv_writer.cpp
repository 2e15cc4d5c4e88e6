// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "plan/chirp_csv.hpp"

namespace kavolt {
namespace {

constexpr const char* Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
// What CHIRP itself writes for a memory without tones, each column in the
// form its reader takes: TStep is this radio's raster, Power CHIRP's own
// 50 W for a memory that has none (its reader refuses an empty one), Skip,
// Comment and the D-STAR columns stay empty.
constexpr const char* ToneColumns = ",,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,";
constexpr const char* LineEnd = "\r\n";

// The repeater shift of the 2 m band; any other difference between the two
// frequencies is written as a split channel.
constexpr int UsualShiftHertz = 600000;

std::string csvMegahertz(int hertz) {
  char text[24];
  std::snprintf(text, sizeof text, "%d.%06d", hertz / 1000000, hertz % 1000000);
  return text;
}

std::string duplexColumns(int txHertz, int rxHertz) {
  if (txHertz == rxHertz) return ",0.000000";
  const int shift = txHertz - rxHertz;
  if (shift == UsualShiftHertz) return "+," + csvMegahertz(shift);
  if (shift == -UsualShiftHertz) return "-," + csvMegahertz(-shift);
  return "split," + csvMegahertz(txHertz);
}

}  // namespace

std::string writeChirpCsv(const ChannelFrequencyTable& channels, int firstLocation) {
  std::string text = std::string(Header) + LineEnd;
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelFrequencies& channel = channels[static_cast<std::size_t>(k - 1)];
    if (!channel.txHertz || !channel.rxHertz) continue;
    text += std::to_string(firstLocation + k - 1) + ",," + csvMegahertz(*channel.rxHertz) + "," +
            duplexColumns(*channel.txHertz, *channel.rxHertz) + ToneColumns + LineEnd;
  }
  return text;
}

}  // namespace kavolt
