// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/plan_call_sign.hpp"

#include <algorithm>

#include "console/input_item.hpp"
#include "fatal/fatal_error.hpp"
#include "image/image_name.hpp"
#include "plan/channel_plan.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Puts a call sign through a chain of checks and gives back the first fault as message text, or
// nothing if it passes them all. Each step works on the result of the one before: the raw line,
// the item the prompt takes from it, then the fixed field made of that item, which is compared
// with the barred value and tried as a file name.
bool isCallSignCharacter(char c) { return c >= ' ' && c <= '~'; }

}  // namespace

std::optional<std::string> planCallSignFault(const std::string& callSign) {
  if (callSign.empty() || callSign.size() > CallSignLength ||
      !std::all_of(callSign.begin(), callSign.end(), isCallSignCharacter))
    return say("a call sign is 1 to 6 printable characters");
  const std::optional<Text> item = takeInputItem(callSign);
  // The screens' own words stay as they are, in every language.
  if (!item) return say("the call-sign prompt refuses a comma (\"{1}\")", {"Redo from start"});
  if (item->empty()) return say("a blank call sign names no image file (\"{1}\")", {"Bad file name"});
  FixedField field(static_cast<std::size_t>(CallSignLength));
  assignToField(*item, field);
  // Compared in upper case, so the barred call sign typed in lower case is caught too.
  if (textsEqual(upperCase(fieldToText(field)), BarredCallSignValue))
    return say("the barred call sign: its run makes no image");
  // checkImageFileName reports a refused name by throwing; here that becomes a reason like the
  // others.
  try {
    checkImageFileName(field);
  } catch (const FatalError& error) {
    return say("its image file cannot be written (\"{1}\")", {error.what()});
  }
  return std::nullopt;
}

bool namesAPath(const std::string& callSign) { return callSign.find_first_of("/\\") != std::string::npos; }

}  // namespace kavolt
