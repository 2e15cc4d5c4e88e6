// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modification as a drawing to solder from: the two sockets with every
// wire between them, the 7805 and the A10 circuit, and the rewired channel
// switch with what each of its 20 positions selects. Made from the wiring
// table (flow/wiring_table.hpp) and the address map alone.

#include <string>

namespace kavolt {

// A whole SVG document, about 190 by 240 mm, ended by a line end.
std::string wiringDrawing();

}  // namespace kavolt
