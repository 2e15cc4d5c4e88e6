// SPDX-License-Identifier: GPL-3.0-or-later
// The values that the page's script shares with the program, handed to it
// from the module once: the script writes none of them again.

#include <emscripten.h>

#include <string>

#include "command/input_file.hpp"
#include "console/web/page_boundary.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {
namespace {

std::string field(const char* name, long long value) {
  return "\"" + std::string(name) + "\":" + std::to_string(value);
}
std::string field(const char* name, const char* value) { return "\"" + std::string(name) + "\":\"" + value + "\""; }

std::string boundaryJson() {
  const std::string fields[] = {
      field("columns", ScreenColumns),
      field("rows", ScreenRows),
      field("cellCount", PageCellCount),
      field("ctrlBit", PageCtrlBit),
      field("altBit", PageAltBit),
      field("shiftBit", PageShiftBit),
      field("metaBit", PageMetaBit),
      field("keyIgnored", PageKeyIgnored),
      field("keyRefused", PageKeyRefused),
      field("noKey", PageNoKey),
      field("keyTextSize", PageKeyTextSize),
      field("imageFolder", PageImageFolder),
      field("inputFolder", PageInputFolder),
      field("planPath", PagePlanPath),
      field("outputFolder", PageOutputFolder),
      field("maxInputBytes", static_cast<long long>(MaxInputBytes)),
      field("exitSuccess", ExitSuccess),
      field("exitFailure", ExitFailure),
      field("exitUsage", ExitUsage),
      field("exitRefused", ExitRefused),
  };
  std::string json = "{";
  for (const std::string& one : fields) json += (json.size() > 1 ? "," : "") + one;
  return json + "}";
}

}  // namespace
}  // namespace kavolt

extern "C" {

// A JSON object of the shared values, for the page to parse once.
EMSCRIPTEN_KEEPALIVE const char* kavolt_page_boundary() {
  static const std::string json = kavolt::boundaryJson();
  return json.c_str();
}

}  // extern "C"
