// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the wiring drawing (picture/wiring_drawing.cpp) is put together
// from: its pens and type, the symbols it repeats, and its sections, each
// section drawn by a file of its own. Units of a tenth of a millimetre.

#include <string_view>

#include "picture/svg_document.hpp"

namespace kavolt::wiring {

inline constexpr SvgStroke Outline{"#000", 4};
inline constexpr SvgStroke Thin{"#000", 3};

inline constexpr SvgTextStyle Heading{34, true};
inline constexpr SvgTextStyle Label{26};
inline constexpr SvgTextStyle LabelEnd{26, false, false, TextAnchor::End};
inline constexpr SvgTextStyle LabelMiddle{26, false, false, TextAnchor::Middle};
inline constexpr SvgTextStyle Small{22};
inline constexpr SvgTextStyle SmallMiddle{22, false, false, TextAnchor::Middle};
inline constexpr SvgTextStyle SocketName{30, true, false, TextAnchor::Middle};
inline constexpr SvgTextStyle SmallBold{22, true};

// The first row of the two sockets, where the legend beside them begins.
inline constexpr int SocketTop = 260;

// wiring_symbols.cpp
// A wire's colour tells its kind of line at a glance.
std::string_view signalColour(std::string_view signal);
void dot(SvgDocument& svg, SvgPoint at, std::string_view colour = "#000");
void groundSymbol(SvgDocument& svg, SvgPoint top, bool withWord = true);

// wiring_sockets.cpp: the two sockets side by side with every wire between
// them; gives the right edge of the small socket.
int drawSockets(SvgDocument& svg);
// wiring_legend.cpp: the kinds of wire and the page's notes, from `left`
// down; a socket seen from above.
void drawLegend(SvgDocument& svg, int left);
void drawSocketFromAbove(SvgDocument& svg, SvgPoint corner, int pins, std::string_view name);
// wiring_regulator.cpp: the 7805 and the A10 circuit, from `top` down.
void drawRegulator(SvgDocument& svg, int top);
// wiring_switch.cpp: the rewired channel switch and what each of its
// positions raises, from `top` down.
void drawContacts(SvgDocument& svg, int top);

}  // namespace kavolt::wiring
