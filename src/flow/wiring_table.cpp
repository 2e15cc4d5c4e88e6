// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/wiring_table.hpp"

namespace kavolt {
namespace {

// Holds the socket wiring as fixed tables and hands them out as views, which stay valid for the
// whole run. The wires here and the separate feeds below together cover each of the small socket's
// 24 pins exactly once.
constexpr SocketWire SocketWires[] = {
    {1, 12, "massa", "", false},  {1, 18, "massa", "", false}, {1, 20, "massa", "", false}, {2, 1, "A7", "K1", true},
    {3, 2, "A6", "K2", true},     {4, 3, "A5", "K3", true},    {5, 4, "A4", "K4", true},    {6, 5, "A3", "K5", true},
    {7, 6, "A2", "K6", true},     {8, 7, "A1", "K7", true},    {9, 8, "A0", "K8", true},    {10, 23, "A8", "K9", false},
    {11, 22, "A9", "K10", false}, {13, 9, "D0", "", false},    {14, 10, "D1", "", false},   {15, 11, "D2", "", false},
    {16, 13, "D3", "", true},     {17, 14, "D4", "", true},    {18, 15, "D5", "", true},    {19, 16, "D6", "", true},
    {20, 17, "D7", "", true},
};

constexpr SmallSocketFeed SmallSocketFeeds[] = {
    {24, "5 V+"},
    {21, "A11"},
    {19, "A10"},
};

}  // namespace

std::span<const SocketWire> socketWires() { return SocketWires; }
std::span<const SmallSocketFeed> smallSocketFeeds() { return SmallSocketFeeds; }

const SocketWire* contactWire(int contact) {
  for (const SocketWire& wire : SocketWires) {
    // Wires without a contact must be skipped first, since substr(1) throws on an empty view.
    if (wire.contact.empty()) continue;
    int number = 0;
    // Reads the digits after the K: "K10" gives 1, then 10 * 1 + 0 = 10.
    for (const char digit : wire.contact.substr(1)) number = 10 * number + (digit - '0');
    if (number == contact) return &wire;
  }
  return nullptr;
}

}  // namespace kavolt
