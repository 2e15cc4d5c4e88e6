// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image's bytes as the tables of --read and --compare show them.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "image/image_contents.hpp"

namespace kavolt {

// The tables' columns: a number first (a channel, an offset), then cells
// padded to their widths, two blanks apart, and the last cell as it is; a
// text wider than its column keeps one blank, and the next column its place.
inline constexpr std::size_t NumberColumnWidth = 6;
// A byte cell: " 56  145.0000 MHz", "255  unprogrammed".
inline constexpr std::size_t ByteCellWidth = 17;

struct TableCell {
  std::string text;
  std::size_t width = 0;  // 0 for the last cell
  bool alignRight = false;
};

// One row and its line end; a row whose last cell is empty ends without
// the blanks that pad the one before.
std::string tableRow(std::initializer_list<TableCell> cells);

// The frequency a byte stands for, or what it is if none: "145.0000 MHz",
// "unprogrammed", "no channel".
std::string frequencyCell(std::uint8_t byte);
// The byte and its frequency cell: " 56  145.0000 MHz", "255  unprogrammed".
std::string byteCell(std::uint8_t byte);
// As a repeater channel is described: the transmit frequency's distance
// from the receive one, "-0.6000 MHz" or "simplex"; "empty" for an empty
// channel, nothing where a byte stands for no frequency.
std::string shiftCell(const ChannelBytes& channel);

// A printable character as it is, any other byte and the backslash as \xNN.
std::string visibleByte(char c);

// Printable characters as they are, every other byte and the backslash as
// \xNN; trailing blanks left out.
std::string visibleStamp(const std::string& stamp);

}  // namespace kavolt
