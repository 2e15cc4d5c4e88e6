// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language: the same runs in the C locale and in
// nl_NL.UTF-8 (a real locale, with the build tree's catalog), their
// messages English in the one and Dutch in the other, their numbers and
// screens alike in both.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "e2e/command_run.hpp"
#include "e2e/temporary_directory.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* Dutch = "LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=" KAVOLT_BUILD_LOCALES;
constexpr const char* English = "LC_ALL=C LANGUAGE= KAVOLT_LOCALEDIR=" KAVOLT_BUILD_LOCALES;

// The typical run's plan: channel 1 on 145.000 / 145.600, the rest empty.
std::string typicalPlan() {
  std::string plan = "pa0xxx\n\n\n\n145.000\n145.600\n";
  for (int entry = 3; entry <= 40; ++entry) plan += "\n";
  return plan;
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(runShell("locale -a | grep -qix 'nl_NL.utf-\\?8'", directory.path()).status, exitedWith(0))
        << "no nl_NL.UTF-8 locale: run scripts/install-deps.sh test";
    const CommandRun plan = runShell("\"$KAVOLT\" > /dev/null", directory.path(), {typicalPlan(), {}});
    ASSERT_EQ(plan.status, exitedWith(0)) << plan.errors;
  }
  CommandRun run(const char* locale, const std::string& command, const std::string& input = "") {
    return runShell("export " + std::string(locale) + "; " + command, directory.path(), {input, {}});
  }
  TemporaryDirectory directory;
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

TEST_F(Languages, MessagesAreDutchInADutchLocaleAndEnglishInTheCLocale) {
  struct Case {
    const char* why;
    const char* command;
    bool standardOutput;  // else standard error
    bool firstLineOnly;
    const char* english;
    const char* dutch;
  };
  const Case cases[] = {
      {"--help", "\"$KAVOLT\" --help", true, true, "Usage: kavolt\n", "Gebruik: kavolt\n"},
      {"a usage error and the hint after it", "\"$KAVOLT\" --nope", false, false,
       "kavolt: unrecognized option '--nope'\nTry 'kavolt --help' for more information.\n",
       "kavolt: onbekende optie '--nope'\nTyp 'kavolt --help' voor meer informatie.\n"},
      {"a CSV row refused, its raster's figures with their decimal point",
       "printf 'Location,Frequency\\n1,145.606\\n' | \"$KAVOLT\" --plan - --call pa3abc", false, false,
       "kavolt: -:2: the frequency 145.606 MHz is not a channel of this radio (144.3000 to 146.7875 MHz in steps of "
       "12.5 kHz)\nkavolt: -: no channel to make: no row at locations 1 to 20 can be a channel\n",
       "kavolt: -:2: de frequentie 145.606 MHz is geen kanaal van deze radio (144.3000 tot en met 146.7875 MHz in "
       "stappen van 12.5 kHz)\nkavolt: -: geen kanaal te maken: geen rij op de locaties 1 tot en met 20 kan een "
       "kanaal zijn\n"},
      {"a screen's own words quoted in a message stay as the screen has them",
       "\"$KAVOLT\" --plan PA0XXX.BIN --call a,b", false, false,
       "kavolt: --call 'a,b': the call-sign prompt refuses a comma (\"Redo from start\")\nTry 'kavolt --help' for more "
       "information.\n",
       "kavolt: --call 'a,b': de roepnaam mag geen komma bevatten (\"Redo from start\")\nTyp 'kavolt --help' "
       "voor meer informatie.\n"},
      {"--read's heading, its table's heads and an empty channel, one language throughout; the frequencies keep "
       "their decimal point",
       "\"$KAVOLT\" --read PA0XXX.BIN | sed -n '1,5p'", true, false,
       "Call: PA0XXX\nImage: checksum C609, CRC-32 2FA897F1\n"
       "channel transmit           receive            shift\n"
       "     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz\n"
       "     2    9  144.4125 MHz    9  144.4125 MHz  empty\n",
       "Roepnaam: PA0XXX\nImage: checksum C609, CRC-32 2FA897F1\n"
       "kanaal  Zenden             Ontvangen          shift\n"
       "     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz\n"
       "     2    9  144.4125 MHz    9  144.4125 MHz  leeg\n"},
      {"--version's lines after the first, which scripts read", "\"$KAVOLT\" --version | sed -n '1p;3p'", true, false,
       "kavolt " KAVOLT_VERSION "\nLicense GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n",
       "kavolt " KAVOLT_VERSION "\nLicentie GPLv3+: GNU GPL versie 3 of later <https://gnu.org/licenses/gpl.html>.\n"},
      {"--compare's heading and what each offset is; the frequencies keep their decimal point",
       "cp PA0XXX.BIN B.BIN; printf Q | dd of=B.BIN bs=1 seek=4089 conv=notrunc status=none; "
       "printf 8 | dd of=B.BIN bs=1 seek=128 conv=notrunc status=none; \"$KAVOLT\" --compare PA0XXX.BIN B.BIN",
       true, false,
       "offset  what                 PA0XXX.BIN         B.BIN\n"
       "   128  channel 1 receive    132  145.6000 MHz   56  145.0000 MHz\n"
       "  4089  stamp                 80  'P'            81  'Q'\n",
       "offset  wat                  PA0XXX.BIN         B.BIN\n"
       "   128  kanaal 1 ontvangen   132  145.6000 MHz   56  145.0000 MHz\n"
       "  4089  roepnaam              80  'P'            81  'Q'\n"},
      {"a warning about an entry that is no plain number: the number it is read as keeps its decimal point, "
       "as the entries and the raster do",
       "{ printf 'pa0xxx\\n\\n\\n\\n145.6125e0\\n1456e-1\\n'; for i in $(seq 3 40); do echo; done; } >sci.txt; "
       "\"$KAVOLT\" --read sci.txt >/dev/null",
       false, false,
       "kavolt: sci.txt: plan line 5: warning: channel 1 transmit \"145.6125e0\" is no plain number of MHz and is read "
       "as 145.6125; its byte 133 stands for 145.6125 MHz\n"
       "kavolt: sci.txt: plan line 6: warning: channel 1 receive \"1456e-1\" is no plain number of MHz and is read as "
       "145.6; its byte 132 stands for 145.6000 MHz\n",
       "kavolt: sci.txt: planregel 5: waarschuwing: kanaal 1 zenden \"145.6125e0\" is geen gewoon aantal MHz en wordt "
       "gelezen als 145.6125; zijn byte 133 staat voor 145.6125 MHz\n"
       "kavolt: sci.txt: planregel 6: waarschuwing: kanaal 1 ontvangen \"1456e-1\" is geen gewoon aantal MHz en wordt "
       "gelezen als 145.6; zijn byte 132 staat voor 145.6000 MHz\n"},
      {"the system's error text follows the locale", "\"$KAVOLT\" --read missing.bin", false, false,
       "kavolt: missing.bin: No such file or directory\n", "kavolt: missing.bin: Bestand of map bestaat niet\n"},
  };
  for (const Case& c : cases) {
    const CommandRun english = run(English, c.command);
    const CommandRun dutch = run(Dutch, c.command);
    EXPECT_EQ(english.status, dutch.status) << c.why;
    const std::string& englishText = c.standardOutput ? english.out : english.errors;
    const std::string& dutchText = c.standardOutput ? dutch.out : dutch.errors;
    EXPECT_EQ(c.firstLineOnly ? firstLine(englishText) : englishText, c.english) << c.why;
    EXPECT_EQ(c.firstLineOnly ? firstLine(dutchText) : dutchText, c.dutch) << c.why;
  }
}

// --help and --version fit an 80-column terminal in either language, as GNU
// programs keep them: no line reaches the last column, where a terminal
// wraps it.
TEST_F(Languages, HelpAndVersionLinesFitIn80Columns) {
  // The columns a line takes: one for each character (all of them narrow).
  const auto columns = [](const std::string& line) {
    std::size_t count = 0;
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  };
  for (const char* locale : {English, Dutch}) {
    for (const char* option : {"--help", "--version"}) {
      const CommandRun shown = run(locale, std::string("\"$KAVOLT\" ") + option);
      ASSERT_EQ(shown.status, exitedWith(0)) << locale << " " << option;
      std::size_t start = 0;
      for (std::size_t end; (end = shown.out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = shown.out.substr(start, end - start);
        EXPECT_LT(columns(line), 80u) << locale << " " << option << ": " << line;
      }
    }
  }
}

// The channel card speaks one language throughout, as --read does: its
// title, heads and empty positions in English or in Dutch, never both.
TEST_F(Languages, TheChannelCardSpeaksTheUsersLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::string> says;
    std::vector<std::string> never;
  };
  const std::vector<std::string> english = {"<title>Channel card PA0XXX</title>", ">channel<", ">transmit<",
                                            ">receive<", ">empty<"};
  const std::vector<std::string> dutch = {"<title>Kanaalkaart PA0XXX</title>", ">kanaal<", ">Zenden<",
                                          ">Ontvangen<", ">leeg<"};
  const Case cases[] = {{English, english, dutch}, {Dutch, dutch, english}};
  for (const Case& c : cases) {
    const CommandRun card = run(c.locale, "\"$KAVOLT\" --card PA0XXX.BIN");
    ASSERT_EQ(card.status, exitedWith(0)) << c.locale << ": " << card.errors;
    for (const std::string& text : c.says) EXPECT_NE(card.out.find(text), std::string::npos) << c.locale << " " << text;
    for (const std::string& text : c.never) EXPECT_EQ(card.out.find(text), std::string::npos) << c.locale << " " << text;
  }
}

// A usage error fits an 80-column terminal in either language: it names the
// option and what it clashes with, not every option it could go with, which
// --help's usage lines give. (getopt's list of the options that an
// abbreviation could mean is as long as that list.)
TEST_F(Languages, UsageErrorsFitIn80Columns) {
  const char* const commands[] = {
      "--bogus", "-x", "--read", "--help=yes", "A.BIN", "--read A.BIN B.BIN", "--read A.BIN --csv A.BIN",
      "--compare A.BIN", "--compare - -", "--srec A.BIN --call PA0XXX", "--call PA0XXX", "--plan A --call PA0XXXX",
      "--plan A --call PA,0X", "--plan A --call A.B", "--plan A --call n0call", "--plan A --call nod/a",
      "--plan A --call PA0XX --call PA0YY", "--read=", "--hex A --skip-unusable", "--csv A --pack",
      "--srec A --first-location 0", "--first-location 0", "--plan A --first-location -1",
      "--plan A --first-location 10000", "--plan A --skip-unusable=yes", "--read PA0XXX.BIN --call PA0YYY",
      "--plan PA0XXX.BIN --first-location 5", "--compare PA0XXX.BIN PA0XXX.BIN --first-location 3",
      "--make PA0XXX.BIN --pack"};
  const auto columns = [](const std::string& line) {
    std::size_t count = 0;
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  };
  for (const char* locale : {English, Dutch}) {
    for (const char* command : commands) {
      const CommandRun refused = run(locale, std::string("\"$KAVOLT\" ") + command);
      EXPECT_EQ(refused.status, exitedWith(2)) << locale << " " << command << ": " << refused.errors;
      std::size_t start = 0;
      for (std::size_t end; (end = refused.errors.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = refused.errors.substr(start, end - start);
        EXPECT_LE(columns(line), 80u) << locale << " " << command << ": " << line;
      }
    }
  }
}

// A count of things takes its form by the number in either language, from
// the catalog's plural forms: each message at a count of 1 and at one of
// more.
TEST_F(Languages, CountsTakeTheFormOfTheirNumber) {
  // A CHIRP list of rows at locations FIRST to LAST, one frequency each.
  const auto rows = [](int first, int last) {
    return "(echo Location,Frequency; for i in $(seq " + std::to_string(first) + " " + std::to_string(last) +
           "); do echo \"$i,145.$(printf %03d $((i % 20 * 25)))\"; done)";
  };
  const std::string withoutByte = "srec_cat PA0XXX.BIN -binary ";
  const std::string strayAt = "cp PA0XXX.BIN S.BIN; for at in ";
  const std::string readStray =
      "; do printf 0 | dd of=S.BIN bs=1 seek=$at conv=notrunc status=none; done; "
      "\"$KAVOLT\" --read S.BIN 2>&1 >/dev/null";
  struct Case {
    const char* why;
    std::string command;  // its output and its standard error are compared
    const char* english;
    const char* dutch;
  };
  const Case cases[] = {
      {"one row skipped, one outside, its only row", rows(30, 30) + " | \"$KAVOLT\" --plan - --call pa3abc >/dev/null",
       "kavolt: -: warning: 1 usable row with a location outside 1 to 20 skipped, at location 30: --first-location 30 "
       "takes from the first of them, --pack the usable rows in the order of their locations\n"
       "kavolt: -: no channel to make: its only row is at location 30, not one from 1 to 20; --first-location takes "
       "others\n",
       "kavolt: -: waarschuwing: 1 bruikbare rij met een locatie buiten 1 tot en met 20 overgeslagen, op locatie 30: "
       "--first-location 30 begint bij de eerste daarvan; --pack neemt de bruikbare rijen op volgorde van locatie\n"
       "kavolt: -: geen kanaal te maken: de enige rij staat op locatie 30, niet op een van 1 tot en met 20; met "
       "--first-location kiest u andere locaties\n"},
      {"... and two of them", rows(30, 31) + " | \"$KAVOLT\" --plan - --call pa3abc >/dev/null",
       "kavolt: -: warning: 2 usable rows with a location outside 1 to 20 skipped, at locations 30 to 31: "
       "--first-location 30 takes from the first of them, --pack the usable rows in the order of their locations\n"
       "kavolt: -: no channel to make: none of its 2 rows is at a location from 1 to 20 (the lowest is 30); "
       "--first-location takes others\n",
       "kavolt: -: waarschuwing: 2 bruikbare rijen met een locatie buiten 1 tot en met 20 overgeslagen, op de locaties "
       "30 tot en met 31: --first-location 30 begint bij de eerste daarvan; --pack neemt de bruikbare rijen op "
       "volgorde van locatie\n"
       "kavolt: -: geen kanaal te maken: geen van de 2 rijen staat op een locatie van 1 tot en met 20 (de laagste is "
       "30); met --first-location kiest u andere locaties\n"},
      {"a location also on one earlier line",
       "(" + rows(3, 3) + "; echo 3,145.025) | \"$KAVOLT\" --plan - --call pa3abc >/dev/null",
       "kavolt: -:3: warning: location 3 is also on line 2: the last row of a location stands, as CHIRP reads it\n",
       "kavolt: -:3: waarschuwing: locatie 3 staat ook op regel 2: de laatste rij van een locatie geldt, zoals CHIRP "
       "het leest\n"},
      {"... and on two",
       "(" + rows(3, 3) + "; echo 3,145.025; echo 3,145.050) | \"$KAVOLT\" --plan - --call pa3abc >/dev/null",
       "kavolt: -:4: warning: location 3 is also on lines 2 and 3: the last row of a location stands, as CHIRP reads "
       "it\n",
       "kavolt: -:4: waarschuwing: locatie 3 staat ook op de regels 2 en 3: de laatste rij van een locatie geldt, "
       "zoals CHIRP het leest\n"},
      {"one usable row more than the radio has channels",
       rows(1, 21) + " | \"$KAVOLT\" --plan - --call pa3abc --pack 2>&1 >/dev/null | sed -n 1p",
       "kavolt: -: warning: 1 usable row with a location outside 1 to 20 skipped, at location 21: the radio has 20 "
       "channels; --first-location 21 with --pack takes from the first of them\n",
       "kavolt: -: waarschuwing: 1 bruikbare rij met een locatie buiten 1 tot en met 20 overgeslagen, op locatie 21: "
       "de radio heeft 20 kanalen; --first-location 21 met --pack begint bij de eerste daarvan\n"},
      {"... and two", rows(1, 22) + " | \"$KAVOLT\" --plan - --call pa3abc --pack 2>&1 >/dev/null | sed -n 1p",
       "kavolt: -: warning: 2 usable rows with a location outside 1 to 20 skipped, at locations 21 to 22: the radio "
       "has 20 channels; --first-location 21 with --pack takes from the first of them\n",
       "kavolt: -: waarschuwing: 2 bruikbare rijen met een locatie buiten 1 tot en met 20 overgeslagen, op de locaties "
       "21 tot en met 22: de radio heeft 20 kanalen; --first-location 21 met --pack begint bij de eerste daarvan\n"},
      {"one of them usable",
       "(" + rows(1, 21) + "; echo 22,430.0) | \"$KAVOLT\" --plan - --call pa3abc --pack 2>&1 >/dev/null | sed -n 1p",
       "kavolt: -: warning: 2 rows with a location outside 1 to 20 skipped, 1 of them usable, at location 21: the "
       "radio has 20 channels; --first-location 21 with --pack takes from the first of them\n",
       "kavolt: -: waarschuwing: 2 rijen met een locatie buiten 1 tot en met 20 overgeslagen, waarvan 1 bruikbaar, op "
       "locatie 21: de radio heeft 20 kanalen; --first-location 21 met --pack begint bij de eerste daarvan\n"},
      {"the rest of a list folded away, counted by its kind",
       "(" + rows(1, 1) + "; for i in $(seq 2 23); do echo $i,430.0; done) | \"$KAVOLT\" --plan - --call pa3abc "
       "--pack 2>&1 >/dev/null | sed -n 21p",
       "kavolt: -: and 2 more rows left out\n", "kavolt: -: en nog 2 weggelaten rijen\n"},
      {"one empty channel", rows(1, 19) + " | \"$KAVOLT\" --make - --call pa3abc 2>&1 >/dev/null | sed -n 1p",
       "kavolt: -: warning: channel 20 is empty: the radio tunes 144.4125 MHz there\n",
       "kavolt: -: waarschuwing: kanaal 20 is leeg: de radio stemt daar af op 144.4125 MHz\n"},
      {"two", "rm -f PA3ABC.BIN; " + rows(1, 18) + " | \"$KAVOLT\" --make - --call pa3abc 2>&1 >/dev/null | sed -n 1p",
       "kavolt: -: warning: channels 19 to 20 are empty: the radio tunes 144.4125 MHz there\n",
       "kavolt: -: waarschuwing: de kanalen 19 tot en met 20 zijn leeg: de radio stemt daar af op 144.4125 MHz\n"},
      {"one byte in no record",
       withoutByte + "-exclude 0x400 0x401 -o R.hex -intel; \"$KAVOLT\" --read R.hex 2>&1 >/dev/null",
       "kavolt: R.hex: warning: 1 byte is in no record, at 0x400; read as 255, as a blank 2732 reads\n",
       "kavolt: R.hex: waarschuwing: 1 byte staat in geen enkel record, op 0x400; gelezen als 255, zoals in een blanco "
       "2732\n"},
      {"two", withoutByte + "-exclude 0x400 0x402 -o R.hex -intel; \"$KAVOLT\" --read R.hex 2>&1 >/dev/null",
       "kavolt: R.hex: warning: 2 bytes are in no record, at 0x400 to 0x401; read as 255, as a blank 2732 reads\n",
       "kavolt: R.hex: waarschuwing: 2 bytes staan in geen enkel record, op 0x400 tot en met 0x401; gelezen als 255, "
       "zoals in een blanco 2732\n"},
      {"... in two ranges",
       withoutByte +
           "-exclude 0x400 0x401 -exclude 0x500 0x502 -o R.hex -intel; \"$KAVOLT\" --read R.hex 2>&1 >/dev/null",
       "kavolt: R.hex: warning: 3 bytes in 2 ranges are in no record, at 0x400, 0x500 to 0x501; read as 255, as a "
       "blank 2732 reads\n",
       "kavolt: R.hex: waarschuwing: 3 bytes in 2 reeksen staan in geen enkel record, op 0x400, 0x500 tot en met "
       "0x501; gelezen als 255, zoals in een blanco 2732\n"},
      {"one stray byte", strayAt + "4095" + readStray,
       "kavolt: S.BIN: warning: 1 byte outside the channels and the stamp not 255, at offset 4095\n",
       "kavolt: S.BIN: waarschuwing: 1 byte buiten de kanalen en de roepnaam in het image is niet 255, op offset "
       "4095\n"},
      {"two", strayAt + "0 4095" + readStray,
       "kavolt: S.BIN: warning: 2 bytes outside the channels and the stamp not 255, at offsets 0, 4095\n",
       "kavolt: S.BIN: waarschuwing: 2 bytes buiten de kanalen en de roepnaam in het image zijn niet 255, op de "
       "offsets 0, 4095\n"},
  };
  for (const Case& c : cases) {
    const CommandRun english = run(English, c.command), dutch = run(Dutch, c.command);
    EXPECT_EQ(english.out + english.errors, c.english) << c.why;
    EXPECT_EQ(dutch.out + dutch.errors, c.dutch) << c.why;
  }
}

// A catalog is a file like any other: a translation that holds an escape
// sequence or another control character reaches the terminal escaped, as
// every other text of a message does.
TEST_F(Languages, ATranslationsControlCharactersAreShownEscaped) {
  const CommandRun run = runShell("mkdir -p catalogs/nl/LC_MESSAGES && cp '" KAVOLT_CONTROL_CHARACTERS_CATALOG
                                  "' catalogs/nl/LC_MESSAGES/kavolt.mo"
                                  " && LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=catalogs \"$KAVOLT\" --nope",
                                  directory.path());
  EXPECT_EQ(firstLine(run.errors), "kavolt: \\x1b[31monbekende optie '--nope'\\x1b[0m\\x07\n");
}

// A .mo file of `count` messages ("m0", "m1", ...) whose translations all
// point at the whole file: as large as its tables, but a reader that copied
// each translation would hold `count` copies of it.
std::string catalogOfOneLongText(std::uint32_t count) {
  std::string keys;
  std::vector<std::uint32_t> keyAt;
  const std::uint32_t originals = 28, translations = originals + 8 * count, strings = translations + 8 * count;
  for (std::uint32_t i = 0; i < count; ++i) {
    keyAt.push_back(strings + static_cast<std::uint32_t>(keys.size()));
    keys += "m" + std::to_string(i) + '\0';
  }
  const auto size = static_cast<std::uint32_t>(strings + keys.size());
  std::string bytes;
  const auto word = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
  };
  for (const std::uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, 0u}) word(value);
  for (std::uint32_t i = 0; i < count; ++i) {
    word(static_cast<std::uint32_t>(std::to_string(i).size() + 1));
    word(keyAt[i]);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    word(size);
    word(0);
  }
  return bytes + keys;
}

// The catalog's memory grows with its size, whatever its tables point at:
// with a catalog of 64 KiB whose 3,100 translations are each the whole
// file (a copying reader holds 210 MB of them), a run takes less than 32
// times the catalog's size over a run without one (the table of its
// messages is most of that; the sanitizers' trees more than double it).
TEST_F(Languages, ACatalogsMemoryGrowsWithItsSize) {
  const std::string catalog = catalogOfOneLongText(3100);
  ASSERT_GT(catalog.size(), 64u * 1024);
  fs::create_directories(directory.path() / "catalogs/nl/LC_MESSAGES");
  std::ofstream(directory.path() / "catalogs/nl/LC_MESSAGES/kavolt.mo", std::ios::binary) << catalog;
  const auto peakKiB = [&](const char* catalogs) {
    const CommandRun run = runShell(std::string("LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=") + catalogs +
                                        " '" PEAK_MEMORY_BINARY "' peak.txt \"$KAVOLT\" --version",
                                    directory.path());
    EXPECT_EQ(run.status, exitedWith(0)) << run.errors;
    long peak = 0;
    std::ifstream(directory.path() / "peak.txt") >> peak;
    return peak;
  };
  const long without = peakKiB("none"), with = peakKiB("catalogs");
  EXPECT_LT(with - without, static_cast<long>(32 * catalog.size() / 1024))
      << with << " KiB against " << without << " KiB without a catalog";
}

// Frequencies are the program's own notation, which scripts read: a
// decimal point in every locale, never the Dutch decimal comma.
TEST_F(Languages, NumbersKeepTheirDecimalPoint) {
  const std::string channelOne = "     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz\n";
  const CommandRun read = run(Dutch, "\"$KAVOLT\" --read PA0XXX.BIN");
  ASSERT_EQ(read.status, exitedWith(0)) << read.errors;
  EXPECT_NE(read.out.find(channelOne), std::string::npos) << read.out;
  const CommandRun csv = run(Dutch, "\"$KAVOLT\" --csv PA0XXX.BIN");
  ASSERT_EQ(csv.status, exitedWith(0)) << csv.errors;
  EXPECT_NE(csv.out.find(",145.600000,-,0.600000,"), std::string::npos) << csv.out;
}

// The build tree's program finds the catalogs built beside it (build/locale)
// without being told where they are, as `make run` starts it; the user's
// own folder still goes first, and a folder without the program's catalog
// leaves it English.
TEST_F(Languages, TheBuildTreesProgramFindsItsOwnCatalog) {
  struct Case {
    const char* why;
    const char* locale;
    const char* firstLine;
  };
  const Case cases[] = {
      {"a Dutch locale, no folder named",
       "unset KAVOLT_LOCALEDIR; export LC_ALL=nl_NL.UTF-8 LANGUAGE=", "Gebruik: kavolt\n"},
      {"LANG alone, as a desktop sets it",
       "unset KAVOLT_LOCALEDIR LC_ALL LC_MESSAGES LANGUAGE; export LANG=nl_NL.UTF-8", "Gebruik: kavolt\n"},
      {"the user's folder goes first",
       "export KAVOLT_LOCALEDIR=/nonexistent LC_ALL=nl_NL.UTF-8 LANGUAGE=", "Usage: kavolt\n"},
      {"the numbers' locale Dutch, the messages' English",
       "unset KAVOLT_LOCALEDIR LC_ALL LANGUAGE; export LANG=C LC_NUMERIC=nl_NL.UTF-8", "Usage: kavolt\n"},
  };
  for (const Case& c : cases) {
    const CommandRun help = runShell(std::string(c.locale) + "; \"$KAVOLT\" --help", directory.path());
    EXPECT_EQ(help.status, exitedWith(0)) << c.why << ": " << help.errors;
    EXPECT_EQ(firstLine(help.out), c.firstLine) << c.why;
  }
  // A Dutch numbers' locale alone leaves the decimal point as it is.
  const CommandRun read = runShell(
      "unset LC_ALL; export LANG=C LC_NUMERIC=nl_NL.UTF-8 LC_MESSAGES=nl_NL.UTF-8; \"$KAVOLT\" --read PA0XXX.BIN",
      directory.path());
  EXPECT_NE(read.out.find("145.6000 MHz"), std::string::npos) << read.out;
}

// The screens are Dutch already and stay exactly as they are: a plan run's
// transcript is the same in both locales, and so is the image its entries
// make (read by the program's own number rules, never a decimal comma's).
TEST_F(Languages, TheScreensAndTheImageAreTheSameInBothLocales) {
  const auto image = [&] {
    std::ifstream file(directory.path() / "PA0XXX.BIN", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const CommandRun english = run(English, "rm -f PA0XXX.BIN; \"$KAVOLT\"", typicalPlan());
  const std::string englishImage = image();
  const CommandRun dutch = run(Dutch, "rm -f PA0XXX.BIN; \"$KAVOLT\"", typicalPlan());
  ASSERT_EQ(english.status, exitedWith(0)) << english.errors;
  ASSERT_EQ(dutch.status, exitedWith(0)) << dutch.errors;
  EXPECT_EQ(dutch.out, english.out);
  EXPECT_EQ(englishImage.size(), 4096u);
  EXPECT_EQ(image(), englishImage);
}

// A locale whose language has no catalog keeps the English of the C locale,
// byte for byte.
TEST_F(Languages, ALanguageWithoutACatalogIsEnglish) {
  const CommandRun c = run("LC_ALL=C", "\"$KAVOLT\" --help; \"$KAVOLT\" --nope");
  for (const char* locale : {"LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=/nonexistent",
                             "LC_ALL=nl_NL.UTF-8 LANGUAGE=de KAVOLT_LOCALEDIR=" KAVOLT_BUILD_LOCALES,
                             "LC_ALL=C.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=" KAVOLT_BUILD_LOCALES}) {
    const CommandRun other = run(locale, "\"$KAVOLT\" --help; \"$KAVOLT\" --nope");
    EXPECT_EQ(other.out, c.out) << locale;
    EXPECT_EQ(other.errors, c.errors) << locale;
  }
}

}  // namespace
}  // namespace kavolt::testing
