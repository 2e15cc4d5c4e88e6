// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_checksums.hpp"

#include <array>
#include <cstdio>

namespace kavolt {
namespace {

// Reduces a byte string to a 16-bit sum and a CRC-32, and prints both as one text. The CRC goes
// byte by byte through a table computed from the polynomial at compile time, so that a byte costs
// one lookup instead of eight shifts.
constexpr std::uint32_t CrcPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? CrcPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = crcTable();

}  // namespace

std::uint16_t byteSum(std::string_view bytes) {
  std::uint32_t sum = 0;
  // Where char is signed, the byte FF would add -1 instead of 255 without the cast.
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  return static_cast<std::uint16_t>(sum & 0xFFFFu);
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = CrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string checksumText(std::string_view bytes) {
  char text[40];
  std::snprintf(text, sizeof text, "checksum %04X, CRC-32 %08X", static_cast<unsigned>(byteSum(bytes)),
                static_cast<unsigned>(crc32(bytes)));
  return text;
}

}  // namespace kavolt
