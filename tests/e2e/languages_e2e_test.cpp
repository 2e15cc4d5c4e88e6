// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language: the same runs in the C locale and in
// nl_NL.UTF-8 (a real locale, with the build tree's catalog), their
// messages English in the one and Dutch in the other, their numbers and
// screens alike in both.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
       "12.5 kHz)\nkavolt: -: no plan is written; --skip-unusable leaves those channels empty instead\n",
       "kavolt: -:2: de frequentie 145.606 MHz is geen kanaal van deze radio (144.3000 tot en met 146.7875 MHz in "
       "stappen van 12.5 kHz)\nkavolt: -: er is geen plan geschreven; met --skip-unusable blijven die kanalen in "
       "plaats daarvan leeg\n"},
      {"a screen's own words quoted in a message stay as the screen has them",
       "\"$KAVOLT\" --plan PA0XXX.BIN --call a,b", false, false,
       "kavolt: --call 'a,b': the call-sign prompt refuses a comma (\"Redo from start\")\nTry 'kavolt --help' for more "
       "information.\n",
       "kavolt: --call 'a,b': bij de vraag naar de roepnaam wordt een komma geweigerd (\"Redo from start\")\nTyp "
       "'kavolt --help' voor meer informatie.\n"},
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
