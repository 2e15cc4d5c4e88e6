// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each word of the wiring drawing (flow/wiring_table.hpp) with the guidance
// page (1 to 3) that holds it: the wiring table's test finds each on its
// page, the drawing's test each in the drawing.

#include <string_view>

#include "flow/wiring_table.hpp"

namespace kavolt::testing {

struct PageWord {
  int page = 0;
  std::string_view word;
};

inline constexpr PageWord DrawingWords[] = {
    {1, WiringPageWords.title},
    {1, WiringPageWords.bigSocket},
    {1, WiringPageWords.smallSocket},
    {1, WiringPageWords.bigSocketIs},
    {1, WiringPageWords.smallSocketIs},
    {1, WiringPageWords.ground},
    {1, WiringPageWords.straightMark},
    {1, WiringPageWords.straightWire},
    {1, WiringPageWords.flexibleWire},
    {1, WiringPageWords.a10Use},
    {1, WiringPageWords.a11Use},
    {2, RegulatorPageWords.input},
    {2, RegulatorPageWords.regulator},
    {2, RegulatorPageWords.output},
    {2, RegulatorPageWords.transmitVoltage},
    {2, RegulatorPageWords.seriesResistor},
    {2, RegulatorPageWords.diode},
    {2, RegulatorPageWords.shuntResistor},
    {2, RegulatorPageWords.ground},
    {2, RegulatorPageWords.reverse},
    {2, RegulatorPageWords.switchWord},
    {2, RegulatorPageWords.toFiveVolt},
    {2, RegulatorPageWords.transmitFive},
    {2, RegulatorPageWords.toA10},
    {3, ContactsPageWords.channelSwitch},
    {3, ContactsPageWords.commonContacts},
    {3, ContactsPageWords.fiveVolt},
    {3, ContactsPageWords.ground},
    {3, ContactsPageWords.cutTrack},
    {3, ContactsPageWords.channelContacts},
    {3, ContactsPageWords.resistor},
    {3, ContactsPageWords.toOscillator},
};

}  // namespace kavolt::testing
