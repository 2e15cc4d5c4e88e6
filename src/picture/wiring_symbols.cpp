// SPDX-License-Identifier: GPL-3.0-or-later
// The symbols the wiring drawing repeats.

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"

namespace kavolt::wiring {
namespace {

// Supplies the marks and wire colours that the drawing's sections share, so that a signal looks
// the same in each of them.
constexpr int DotRadius = 7;

}  // namespace

std::string_view signalColour(std::string_view signal) {
  // Compared as a whole word before the first letters are tested, so a ground word starting with D
  // or A would still be green.
  if (signal == WiringPageWords.ground) return "#2e7d32";
  if (signal.starts_with("D")) return "#1f5fa8";
  if (signal.starts_with("A")) return "#b3261e";
  return "#c26a00";  // the supply
}

void dot(SvgDocument& svg, SvgPoint at, std::string_view colour) { svg.circle(at, DotRadius, {colour, 1}, colour); }

// Hangs 40 down from top, the point where the wire ends: a lead of 20, then three narrowing bars.
void groundSymbol(SvgDocument& svg, SvgPoint top, bool withWord) {
  svg.line(top, {top.x, top.y + 20}, Thin);
  svg.line({top.x - 30, top.y + 20}, {top.x + 30, top.y + 20}, Outline);
  svg.line({top.x - 19, top.y + 30}, {top.x + 19, top.y + 30}, Outline);
  svg.line({top.x - 8, top.y + 40}, {top.x + 8, top.y + 40}, Outline);
  if (withWord) svg.text({top.x + 40, top.y + 38}, WiringPageWords.ground, Label);
}

}  // namespace kavolt::wiring
