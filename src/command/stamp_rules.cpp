// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/stamp_rules.hpp"

#include "command/image_text.hpp"
#include "command/plan_call_sign.hpp"
#include "console/input_item.hpp"
#include "image/eprom_image.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"

namespace kavolt {
namespace {

// The stamp that a call-sign line gives, taken as the prompt takes it: its
// item, cut or filled to six characters, in upper case. None for a line
// that the prompt refuses.
std::optional<std::string> stampOfCallSignLine(const std::string& line) {
  const std::optional<Text> item = takeInputItem(line);
  if (!item) return std::nullopt;
  FixedField field(static_cast<std::size_t>(CallSignLength));
  assignToField(*item, field);
  return upperCase(fieldToText(field));
}

std::optional<std::string> stampCallSign(const std::string& stamp) {
  const std::string callSign = withoutTrailingBlanks(stamp);
  if (callSign.empty()) return std::nullopt;
  for (const char c : callSign)
    if (c < ' ' || c > '~') return std::nullopt;
  if (stampOfCallSignLine(callSign) != stamp) return std::nullopt;
  return callSign;
}

}  // namespace

std::variant<std::string, StampRefusal> planCallSign(const std::string& stamp,
                                                     const std::optional<std::string>& given) {
  if (given) return *given;
  const std::optional<std::string> stamped = stampCallSign(stamp);
  if (!stamped)
    return StampRefusal{say("the stamp \"{1}\" holds no call sign that a plan can hold; give one with --call",
                            {visibleStamp(stamp)})};
  std::optional<std::string> fault = planCallSignFault(*stamped);
  if (!fault && namesAPath(*stamped)) fault = say("names a file outside the current directory");
  if (fault)
    return StampRefusal{say("the stamp \"{1}\": {2}; give a call sign with --call", {visibleStamp(stamp), *fault})};
  return *stamped;
}

}  // namespace kavolt
