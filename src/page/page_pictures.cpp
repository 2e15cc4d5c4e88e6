// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring drawing as --wiring writes it, for the page. The page gets a
// file's channel card as --card writes it, by kavolt_write_image_as.

#include <emscripten.h>

#include <string>

#include "picture/wiring_drawing.hpp"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kavolt_wiring_drawing() {
  static const std::string drawing = kavolt::wiringDrawing();
  return drawing.c_str();
}

}  // extern "C"
