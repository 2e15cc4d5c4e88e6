// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image's stamp as the call sign of the plan that makes the image again:
// which stamps a call-sign line gives back as they are, and which of those
// a plan may carry.

#include <optional>
#include <string>
#include <variant>

namespace kavolt {

// The call sign for the plan of an image stamped `stamp`: `given` (--call)
// if there is one, else the stamp's own; or why the stamp cannot be it.
// Blanks at the end of a stamp are the filling of a short call sign. A stamp
// that no call-sign line gives back as it is (unprintable bytes, lower case,
// a comma, leading blanks) holds none: its plan would make another stamp. A
// stamp is no call sign that was checked: planted or damaged, it could make
// a plan that fails, or writes its image somewhere else, so it is checked
// as --call is.
struct StampRefusal {
  std::string reason;
};
std::variant<std::string, StampRefusal> planCallSign(const std::string& stamp, const std::optional<std::string>& given);

}  // namespace kavolt
