#include "plan/channel_plan.hpp"

#include "plan/raster_frequencies.hpp"

namespace kavolt {
namespace {

constexpr int GuidancePageCount = 3;

std::string entryLine(const std::optional<int>& hertz) { return (hertz ? megahertzText(*hertz) : "") + "\n"; }

// The prompt takes a line as an input item: leading blanks and a comma would
// be lost or refused there, so such a call sign goes between double quotes.
std::string callSignLine(const std::string& callSign) {
  const bool needsQuotes = callSign.find(',') != std::string::npos || (!callSign.empty() && callSign[0] == ' ');
  return (needsQuotes ? "\"" + callSign + "\"" : callSign) + "\n";
}

}  // namespace

std::string planFileText(const ChannelPlan& plan) {
  std::string text = callSignLine(plan.callSign);
  for (int page = 0; page < GuidancePageCount; ++page) text += "\n";
  for (const ChannelFrequencies& channel : plan.channels)
    text += entryLine(channel.txHertz) + entryLine(channel.rxHertz);
  return text;
}

}  // namespace kavolt
