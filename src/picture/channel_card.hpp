// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel card: the call sign and what the radio's 20 switch positions
// hold, drawn as an SVG page of A6 (105 x 148 mm) to print and cut as a
// strip beside the switch.

#include <array>
#include <string>

#include "plan/channel_table.hpp"

namespace kavolt {

struct CardChannel {
  bool empty = false;    // the bytes of an empty entry, shown as empty, with the frequency the radio tunes there
  std::string transmit;  // as --read shows them: "145.0000 MHz", "unprogrammed"
  std::string receive;
  std::string shift;  // "-0.6000 MHz", "simplex", or empty
  // Known only of a channel list, not of an image: the memory's name, and
  // the tone the repeater wants ("CTCSS 88.5 Hz", "DCS 023"), which this
  // radio does not send; empty where there is none.
  std::string name;
  std::string tone;
};

struct ChannelCard {
  std::string callSign;                            // shown as it is, any bytes (escaped)
  std::array<CardChannel, ChannelCount> channels;  // position k at k - 1
};

// A whole SVG document, ended by a line end.
std::string channelCardDrawing(const ChannelCard& card);

}  // namespace kavolt
