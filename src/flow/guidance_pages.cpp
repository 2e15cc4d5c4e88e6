// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/guidance_pages.hpp"

#include "image/image_name.hpp"

namespace kavolt {
namespace {

// Every blank counts, trailing ones included: the pages are laid out as
// drawings in fixed columns.
constexpr const char* WiringPage[] = {
    "          Aansluitingen 2732 eprom op de  PROM-voet van de  KF161",
    "          de PROM-voet is de Grote voet EPROM voet de Kleine voet",
    "",
    " Grote Voet   Kleine voet           Grote voet    Kleine voet",
    "      1--------- 12 18 20 =massa         15--------- 11  D2",
    "  R   2--------- 1  A7 = K1          R   16--------- 13  D3",
    "  R   3--------- 2  A6 = K2          R   17--------- 14  D4 ",
    "  R   4--------- 3  A5 = K3          R   18--------- 15  D5",
    "  R   5--------- 4  A4 = K4          R   19--------- 16  D6",
    "  R   6--------- 5  A3 = K5          R   20--------- 17  D7",
    "  R   7--------- 6  A2 = K6              21---------   ",
    "  R   8--------- 7  A1 = K7              22---------   ",
    "  R   9--------- 8  A0 = K8              23---------   ",
    "     10-------- 23  A8 = K9              24---------   ",
    "     11-------- 22  A9 = K10             25---------   ",
    "     12---------                         26---------   ",
    "     13--------- 9  D0                   27---------   ",
    "     14-------- 10  D1                   28---------   ",
    "",
    "Kleine voet pin 24 = 5 V+   pin 21 = A11    pin 19 = A10",
    "Verbindingen met een R ervoor zijn  recht te bedraden 0.5mm rond,",
    "de overige met soepel geisoleerd draad verbinden",
    "A10 wordt gebruikt voor shift via Sende Spannung.",
    "A11 wordt gebruikt voor 20 kanaalschakelaar.",
};

constexpr const char* RegulatorPage[] = {
    "+10D------- [7805]------- +5Volt",
    "               |",
    "               =",
    "                          reverse",
    "                           schak.",
    "                            __",
    "            naar +5Volt----o  o---o-- 5Volt bij zenden",
    "                                  |      naar A10",
    "                       sil.diode  |",
    "+10Sende ----[ 3.3KOhm]--->|------o----[3.9KOhm]-----o massa",
    "",
    " Het gebruik van de 7805 is noodzakelijk omdat de op de'Hauptoszilator'",
    " aanwezige 7805 alreeds tot aan zijn grens belast is.",
    " De 7805 kan tegen de zijkant waartegen de eindtrap is gemonteerd aan-",
    " gebracht worden. Er zit daar een gaatje met schroefdraad waarin reeds",
    " een M3 boutje van de eindtrap zit, deze bout inkorten zodat er ruimte",
    " overblijft voor het bevestigingsboutje van de 7805.",
    " De schakeling voor de 5Volt bij zenden heeft tot doel om bij zenden",
    " de adreslijn A10 om te schakelen voor een eventuele shift bij repeaters",
    " in het geval van Simplex kanalen wordt op het shift-adres de zelfde freq.",
    " als bij ontvangen ingevuld.",
    " Met de Reverse-schakelaar kan gedurende ontvangst op de zendfreq. worden",
    " overgeschakeld zodat op de 'ingang' geluisterd kan worden.",
};

// Also 23 lines, the blank one at the top included, so the page has no row to spare: new text has
// to replace a line rather than be added.
constexpr const char* ContactsPage[] = {
    "",
    " De moederkontakten van de kanaalschakelaar dienen van massa te worden",
    " losgemaakt en met de +5Volt te worden verbonden.",
    " Hiertoe kan op eenvoudige wijze het printspoor waar al deze moeder",
    " kontakten samen komen worden onderbroken.",
    " De Kanaal-kontakten die via de konnektors naar de 'Hauptoszilator'",
    " gaan dienen ieder met een weerstandje van 10KOhm naar massa te worden",
    " verbonden, deze weerstanden kunt U makkelijk aanbrengen aan de onder-",
    " zijde van de twee konnektors die met de kanaalsporen verbonden zijn.",
    "",
    "                           DE EPROM - FILE",
    "                           ===============",
    " Doordat U bij het starten van het programma uw Call heeft ingevuld,",
    " ontstaat er na het invullen van de frequentie-lijst een file van 4096",
    " bytes genaamd PA0xxx.BIN.",
    " Deze file kan door iemand met een Eprom-programmer benut worden om de",
    " door U gewenste Eprom te programmeren, tevens staat op het einde van ",
    " die file uw Call vermeld hetgeen met een z.g. Hex Editor te zien is.",
    " Dit laatste is gedaan om altijd te kunnen vaststellen voor wie die",
    " Eprom bedoeld is Hi.",
    " Voor de 28pens voet dient U een z.g. professionele voet met ronde pennen",
    " en kontakten te gebruiken, voor de 24 pens voet een z.g. Low-Cost voet",
    " want dat soldeert makkelijker door de platte pennetjes.",
};
// Index 14 counts from 0 and is the fifteenth line, the one with PA0xxx.BIN. A line inserted or
// removed above it moves the file name to another index, so the number here has to move with it.
static_assert(namesImageExtension(ContactsPage[14]), "the page names the image file as the image layer does");

// 23 lines fill rows 1 to 23 and leave the cursor at the start of row 24, so
// that a page never scrolls.
void printLines(Console& console, std::span<const char* const> lines) {
  // Relies on the caller having cleared the screen just before; started lower down, even a page of
  // 23 lines would scroll.
  for (const char* line : lines) console.printLine(line);
}

}  // namespace

// The views point into constant arrays that live as long as the program, so callers may keep them.
// Their length comes from the array: 24 lines here, 23 for each of the other two pages.
std::span<const char* const> wiringPageLines() { return WiringPage; }
std::span<const char* const> regulatorPageLines() { return RegulatorPage; }
std::span<const char* const> contactsPageLines() { return ContactsPage; }

// Has to run before the other two pages, since it alone sets the yellow on blue that all three are
// shown in.
void showWiringPage(Console& console) {
  console.setColors(pc::Yellow, pc::Blue);
  console.clearScreen();
  // 24 lines on a 24-row window: the last one goes without a line break,
  // which would scroll the first line away.
  const auto lines = wiringPageLines();
  // With 24 lines, first(23) fills rows 1 to 23 and the cursor stops at the start of row 24. The
  // subtraction and back() both need a page that isn't empty; size() is unsigned and would wrap at
  // 0.
  printLines(console, lines.first(lines.size() - 1));
  console.printText(lines.back());
  waitForKey(console);
}

// Pages 2 and 3 keep the colours that page 1 set.
void showRegulatorPage(Console& console) {
  // Clearing comes first so that the 23 lines start at the top row instead of below the previous
  // page.
  console.clearScreen();
  printLines(console, regulatorPageLines());
  // The wait belongs at the end of the page: the next page clears the screen at once, and without
  // it this one would vanish unread.
  waitForKey(console);
}

void showContactsPage(Console& console) {
  console.clearScreen();
  printLines(console, contactsPageLines());
  // The key is used up here, before runStages goes on to the channel entries, so it can't end up
  // as the first character of a frequency.
  waitForKey(console);
}

// An empty text from pollKey means that no key was there. awaitKey only sleeps and leaves the key
// queued, so the loop polls once more to take it; the way out is a key or an exception. In a plan
// run the key is the Enter of one empty page line, so each page must wait exactly once: an extra
// wait would eat into the lines of the entries.
void waitForKey(Console& console) {
  // pollKey never waits; between polls sleep until a key is waiting rather
  // than spin. An extended key is one key in the queue, taken whole.
  while (textsEqual(console.pollKey(), "")) console.awaitKey();
}

}  // namespace kavolt
