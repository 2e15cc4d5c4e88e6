// SPDX-License-Identifier: GPL-3.0-or-later
// The page's pictures, drawn by the program's own code: the wiring drawing
// as --wiring writes it, and the channel card of a file as --card draws it.

#include <emscripten.h>

#include <string>

#include "command/channel_card.hpp"
#include "command/input_file.hpp"
#include "flow/wiring_drawing.hpp"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kavolt_wiring_drawing() {
  static const std::string drawing = kavolt::wiringDrawing();
  return drawing.c_str();
}

// The card of the file `name` in `folder`; empty where --card refuses it.
EMSCRIPTEN_KEEPALIVE const char* kavolt_channel_card(const char* folder, const char* name) {
  static std::string card;
  const std::string path = std::string(folder) + "/" + name;
  const kavolt::InputFile input = kavolt::readInputFile(path);
  card = input.contents ? kavolt::channelCardOfInput(*input.contents, kavolt::CommandLine{}).out : "";
  return card.c_str();
}

}  // extern "C"
