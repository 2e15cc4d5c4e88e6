// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modification as data: every wire between the radio's PROM socket
// ("Grote voet", 28 pins) and the 2732's socket ("Kleine voet", 24 pins),
// the pins of the small socket fed from elsewhere, and the parts and labels
// of the 7805 and A10 circuit and of the rewired channel switch, in the
// guidance pages' own words. The wiring drawing is made from here alone;
// a test holds it to the pages' text.

#include <span>
#include <string_view>

namespace kavolt {

inline constexpr int BigSocketPins = 28;
inline constexpr int SmallSocketPins = 24;
inline constexpr int ChannelContacts = 10;  // K1 to K10

struct SocketWire {
  int bigPin = 0;
  int smallPin = 0;
  std::string_view signal;   // "A7", "D0", "massa"
  std::string_view contact;  // "K1" to "K10" for an address line a channel contact drives; else empty
  // "R": straight 0.5 mm round wire, where the small socket's pin stands on
  // the big one's; otherwise flexible insulated wire.
  bool straight = false;
};

// In the order of the wiring page, left column first; big pin 1 (ground)
// is three wires.
std::span<const SocketWire> socketWires();

// A small socket pin that no big pin feeds.
struct SmallSocketFeed {
  int smallPin = 0;
  std::string_view signal;  // "5 V+", "A11", "A10"
};
std::span<const SmallSocketFeed> smallSocketFeeds();

// The words of the drawing, each as a guidance page has it.
struct WiringWords {
  std::string_view title = "Aansluitingen 2732 eprom op de PROM-voet van de KF161";
  std::string_view bigSocket = "Grote voet";
  std::string_view smallSocket = "Kleine voet";
  std::string_view bigSocketIs = "PROM-voet";
  std::string_view smallSocketIs = "EPROM voet";
  std::string_view ground = "massa";
  std::string_view straightMark = "R";
  std::string_view straightWire = "recht te bedraden 0.5mm rond";
  std::string_view flexibleWire = "soepel geisoleerd draad";
  std::string_view a10Use = "A10 wordt gebruikt voor shift via Sende Spannung.";
  std::string_view a11Use = "A11 wordt gebruikt voor 20 kanaalschakelaar.";
};

struct RegulatorWords {
  std::string_view input = "+10D";
  std::string_view regulator = "7805";
  std::string_view output = "+5Volt";
  std::string_view transmitVoltage = "+10Sende";
  std::string_view seriesResistor = "3.3KOhm";
  std::string_view diode = "sil.diode";
  std::string_view shuntResistor = "3.9KOhm";
  std::string_view ground = "massa";
  std::string_view reverse = "reverse";
  std::string_view switchWord = "schak.";
  std::string_view toFiveVolt = "naar +5Volt";
  std::string_view transmitFive = "5Volt bij zenden";
  std::string_view toA10 = "naar A10";
};

struct ContactWords {
  std::string_view channelSwitch = "kanaalschakelaar";
  std::string_view commonContacts = "moederkontakten";
  std::string_view fiveVolt = "+5Volt";
  std::string_view ground = "massa";
  std::string_view cutTrack = "printspoor";
  std::string_view channelContacts = "Kanaal-kontakten";
  std::string_view resistor = "10KOhm";
  std::string_view toOscillator = "naar de 'Hauptoszilator'";
};

inline constexpr WiringWords WiringPageWords{};
inline constexpr RegulatorWords RegulatorPageWords{};
inline constexpr ContactWords ContactsPageWords{};

// The wire of the address line that contact Kn (1 to 10) drives; none for
// another number.
const SocketWire* contactWire(int contact);

}  // namespace kavolt
