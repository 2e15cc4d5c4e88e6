// SPDX-License-Identifier: GPL-3.0-or-later
// The values that the page's scripts share with the program, handed to them
// from the module once as one JSON object: the scripts write none of them
// again. The web terminal's facts come from its layer, the page's own from
// here.

#include <emscripten.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "command/command_line.hpp"
#include "command/command_options.hpp"
#include "command/input_file.hpp"
#include "console/web/web_boundary.hpp"
#include "fatal/exit_status.hpp"
#include "flow/entry_screen.hpp"
#include "page/page_folders.hpp"
#include "page/page_inputs.hpp"
#include "plan/plan_file_layout.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// A JSON value already written; the texts here are the program's own
// constants, none of which needs escaping.
struct Json {
  std::string text;
  Json(long long number) : text(std::to_string(number)) {}  // NOLINT(google-explicit-constructor)
  Json(int number) : Json(static_cast<long long>(number)) {}  // NOLINT(google-explicit-constructor)
  Json(std::string_view string) : text("\"" + std::string(string) + "\"") {}  // NOLINT(google-explicit-constructor)
  Json(const char* string) : Json(std::string_view(string)) {}  // NOLINT(google-explicit-constructor)
  explicit Json(std::string written) : text(std::move(written)) {}
};

struct Field {
  std::string_view name;
  Json value;
};

Json object(std::initializer_list<Field> fields) {
  std::string text = "{";
  for (const Field& field : fields)
    text += (text.size() > 1 ? "," : "") + Json(field.name).text + ":" + field.value.text;
  return Json(text + "}");
}

Json imageForms() {
  std::string text = "[";
  for (const PageImageForm& form : PageImageForms)
    text += (text.size() > 1 ? "," : "") +
            object({{"name", form.name}, {"option", form.option}, {"extension", form.extension}}).text;
  return Json(text + "]");
}

// The kinds of note the page is handed (page_notes.cpp), by number.
Json noteKinds() {
  const auto number = [](NoteKind kind) { return static_cast<int>(kind); };
  return object({{"error", number(NoteKind::Error)},
                 {"warning", number(NoteKind::Warning)},
                 {"report", number(NoteKind::Report)},
                 {"more", number(NoteKind::More)}});
}

// The entry screen's words, without the blanks that follow them there.
std::string_view word(std::string_view shown) { return shown.substr(0, shown.find_last_not_of(' ') + 1); }

// The channel table's layout as a plan file holds it: which line (from 1)
// holds each channel's transmit and receive entry, channel 1 first; and
// the entry screen's words, which name the table's columns and fields.
Json channelTable() {
  std::string entries = "[";
  for (int channel = 1; channel <= ChannelCount; ++channel)
    entries += (channel > 1 ? "," : "") + ("[" + std::to_string(entryLine(channel, false)) + "," +
                                           std::to_string(entryLine(channel, true)) + "]");
  return object({{"entryLines", Json(entries + "]")},
                 {"channelWord", word(ChannelLabel)},
                 {"transmitWord", word(TransmitPrompt)},
                 {"receiveWord", word(ReceivePrompt)}});
}

// The options of the settings the bar's fields give a CHIRP list, as the
// program's messages name them ("--call"): the page names its field there.
Json settingOptions() {
  const auto name = [](Setting setting) { return Json(std::string_view(optionName(optionOf(setting)))); };
  return object({{"callSign", name(Setting::CallSign)},
                 {"firstLocation", name(Setting::FirstLocation)},
                 {"skipUnusable", name(Setting::SkipUnusable)},
                 {"pack", name(Setting::Pack)}});
}

std::string boundaryJson() {
  return object({
                    {"columns", ScreenColumns},
                    {"rows", ScreenRows},
                    {"cellCount", WebCellCount},
                    {"attribute", object({{"foregroundMask", WebForegroundMask},
                                          {"backgroundShift", WebBackgroundShift},
                                          {"backgroundMask", WebBackgroundMask},
                                          {"blinkBit", WebBlinkBit},
                                          {"blank", WebBlankAttribute}})},
                    {"keys", object({{"ctrlBit", WebCtrlBit},
                                     {"altBit", WebAltBit},
                                     {"shiftBit", WebShiftBit},
                                     {"metaBit", WebMetaBit},
                                     {"ignored", WebKeyIgnored},
                                     {"refused", WebKeyRefused},
                                     {"none", WebNoKey},
                                     {"textSize", WebKeyTextSize}})},
                    {"folders", object({{"image", PageImageFolder},
                                        {"input", PageInputFolder},
                                        {"planPath", PagePlanPath},
                                        {"output", PageOutputFolder}})},
                    {"kinds", object({{"plan", PageKindPlan},
                                      {"image", PageKindImage},
                                      {"csv", PageKindCsv},
                                      {"otherCsv", PageKindOtherCsv}})},
                    {"imageForms", imageForms()},
                    {"maxInputBytes", static_cast<long long>(MaxInputBytes)},
                    {"noteKinds", noteKinds()},
                    {"channelTable", channelTable()},
                    {"settingOptions", settingOptions()},
                    {"exit", object({{"success", ExitSuccess},
                                     {"failure", ExitFailure},
                                     {"usage", ExitUsage},
                                     {"refused", ExitRefused},
                                     {"planFaultBit", PagePlanFaultBit}})},
                })
      .text;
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
