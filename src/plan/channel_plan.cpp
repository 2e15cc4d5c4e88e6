// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/channel_plan.hpp"

#include <array>

#include "plan/plan_file_layout.hpp"
#include "plan/raster_frequencies.hpp"

namespace kavolt {
namespace {

std::string entryText(const std::optional<int>& hertz) { return hertz ? megahertzText(*hertz) : ""; }

// The prompt takes a line as an input item: leading blanks and a comma would
// be lost or refused there, so such a call sign goes between double quotes.
std::string callSignLine(const std::string& callSign) {
  const bool needsQuotes = callSign.find(',') != std::string::npos || (!callSign.empty() && callSign[0] == ' ');
  return needsQuotes ? "\"" + callSign + "\"" : callSign;
}

}  // namespace

std::string planFileText(const ChannelPlan& plan) {
  // The guidance pages' lines stay empty.
  std::array<std::string, PlanLineCount> lines;
  lines[CallSignLine - 1] = callSignLine(plan.callSign);
  for (int k = 1; k <= ChannelCount; ++k) {
    const ChannelFrequencies& channel = plan.channels[static_cast<std::size_t>(k - 1)];
    lines[static_cast<std::size_t>(entryLine(k, false) - 1)] = entryText(channel.txHertz);
    lines[static_cast<std::size_t>(entryLine(k, true) - 1)] = entryText(channel.rxHertz);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace kavolt
