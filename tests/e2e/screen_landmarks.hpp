// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's screens as the end-to-end tests and the terminal benchmark
// recognise them in a terminal session: the texts they look for, and for
// each screen a landmark that holds once the screen is drawn and waits for
// a key. Written once, so that a changed screen is changed here only.
// Plain functions that report true or false: the benchmark has no test
// framework (the tests' own waits are in run_steps.hpp).

#include <optional>
#include <string>
#include <string_view>

#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

// --- Texts of the screens, as rows read (trailing blanks dropped) ----------

inline constexpr const char* IntroductionLines[] = {
    "Het ingeven van uw call is nodig om een binaire file aan te maken als",
    "b.v PA0XXX.BIN.",
    "Met deze file kan iemand met een eprom-programmer uw 2732 programmeren",
};
// The prompt on row 5; the blank it ends in is part of the row, so the
// typed call starts in column 54.
inline constexpr const char* CallSignPrompt = "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN";
inline constexpr int CallSignRow = 5;
inline constexpr int CallSignColumn = 54;

inline constexpr const char* WiringFirstLine = "          Aansluitingen 2732 eprom op de  PROM-voet van de  KF161";
inline constexpr const char* WiringLastLine = "A11 wordt gebruikt voor 20 kanaalschakelaar.";  // row 24
inline constexpr const char* RegulatorFirstLine = "+10D------- [7805]------- +5Volt";
inline constexpr const char* RegulatorLastLine = " overgeschakeld zodat op de 'ingang' geluisterd kan worden.";  // row 23
inline constexpr const char* ContactsTitle = "                           DE EPROM - FILE";  // row 11
inline constexpr const char* ContactsLastLine = " want dat soldeert makkelijker door de platte pennetjes.";  // row 23
inline constexpr const char* SimplexNote = "    Bij Simplex voor zenden en ontvangen de zelfde frequentie invoeren.";

// Rows 10 to 14 of the refusal page of the barred call sign.
inline constexpr const char* RefusalRows[] = {
    "                  Voor  mensen  als U schrijf ik geen software.",
    "                  Ik verzoek U dan ook vriendelijk geen gebruik",
    "                  van dit programma te maken.",
    "",
    "                  KAVOLT",
};
inline constexpr const char* RefusalSignature = "                  KAVOLT";

// The last line of every fatal report and of a Break.
inline constexpr const char* ReportLastLine = "Hit any key to return to system";

// The notice in place of the screen while the window is smaller than
// 80 x 25 (the window's own size follows it).
inline constexpr const char* EnlargeNotice = "Maak het venster minstens 80 x 25 groot";

// --- Landmarks ---------------------------------------------------------------

// What shows that a screen is complete: a row that only it shows, the place
// the cursor waits in, and the background of the bottom-right cell, which a
// redraw in the screen's colours reaches last. Unset parts are not checked.
struct Landmark {
  const char* screen;  // for messages
  int row;
  std::string_view text;
  int cursorRow = 0;  // 0: anywhere
  int cursorColumn = 0;
  std::optional<bool> cursorVisible;
  std::optional<int> lastCellBackground;
};

// The introduction with the call-sign prompt, the cursor shown after it.
inline constexpr Landmark CallSignScreen{"call-sign prompt", CallSignRow, CallSignPrompt,
                                         CallSignRow,        CallSignColumn, true, 0};
// Page 1 fills 24 rows; its last line leaves the cursor behind it.
inline constexpr Landmark WiringPage{"wiring page", 24, WiringLastLine, 24, 45, std::nullopt, 1};
// Pages 2 and 3 fill 23 rows and wait at the start of row 24.
inline constexpr Landmark RegulatorPage{"regulator page", 23, RegulatorLastLine, 24, 1, std::nullopt, 1};
inline constexpr Landmark ContactsPage{"contacts page", 23, ContactsLastLine, 24, 1, std::nullopt, 1};
// The entry screen waits for the transmit frequency of channel 1.
inline constexpr Landmark EntryScreen{"entry screen", 2, SimplexNote, 3, 22, std::nullopt, 1};
// The refusal page waits with the cursor hidden, yellow on red to the last cell.
inline constexpr Landmark RefusalPage{"refusal page", 14, RefusalSignature, 0, 0, false, 4};

// The call-sign prompt asked on another row (again, below "Redo from start").
Landmark callSignPromptOnRow(int row);

// Whether the session's screen shows the landmark now.
bool shows(const TerminalSession& session, const Landmark& landmark);
// Pumps until it does; false after `timeout` or once the program has ended
// without it.
bool waitForScreen(TerminalSession& session, const Landmark& landmark, WaitTime timeout = DefaultWait);

// The prompt row with `typed` after the prompt, as the row reads.
std::string callSignRowWith(std::string_view typed);

}  // namespace kavolt::testing
