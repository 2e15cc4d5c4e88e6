// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands the screen model to the screen output, and only when it has changed
// since the last time: a frame costs a terminal write, an unchanged model
// none.

#include <cstdint>
#include <optional>

#include "console/display.hpp"
#include "console/terminal.hpp"

namespace kavolt {

class ScreenPresenter {
 public:
  ScreenPresenter(ScreenOutput& output, const Display& display) : output_(output), display_(display) {}

  // Draws the model if it changed since the last draw.
  void present();

 private:
  ScreenOutput& output_;
  const Display& display_;
  std::optional<std::uint64_t> presentedVersion_;
};

}  // namespace kavolt
