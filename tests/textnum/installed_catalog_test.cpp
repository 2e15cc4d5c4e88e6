// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/installed_catalog.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kavolt {
namespace {

namespace fs = std::filesystem;

// The folders tried for each locale and LANGUAGE list, as gettext tries
// them.
TEST(CatalogNames, AreEachLanguagesFormsMostSpecificFirst) {
  struct Case {
    const char* why;
    // Filled in the order of the locale's name, the LANGUAGE list, the character set and the text
    // of an alias file; an empty string means that part is not given.
    MessageLocale locale;
    // Compared whole, so a missing, extra or misplaced name fails the case.
    std::vector<std::string> names;
  };
  // Names are tried from the fullest form down. For "nl_NL.UTF-8" the character set as written
  // comes first, then its normalized spelling "utf8", then none, and the same three follow without
  // the country. "nl_BE@euro" drops its country before its modifier, so "nl@euro" precedes
  // "nl_BE".
  const Case cases[] = {
      {"the C locale has no catalog", {"C", "", "ANSI_X3.4-1968", ""}, {}},
      {"... nor does POSIX, whatever LANGUAGE says", {"POSIX", "nl", "ANSI_X3.4-1968", ""}, {}},
      {"a language and its country",
       {"nl_NL.UTF-8", "", "UTF-8", ""},
       {"nl_NL.UTF-8", "nl_NL.utf8", "nl_NL", "nl.UTF-8", "nl.utf8", "nl"}},
      {"a character set named as the C library names it is tried once",
       {"nl_NL.utf8", "", "UTF-8", ""},
       {"nl_NL.utf8", "nl_NL", "nl.utf8", "nl"}},
      {"digits only: iso before them",
       {"nl_NL.8859-1", "", "ISO-8859-1", ""},
       {"nl_NL.8859-1", "nl_NL.iso88591", "nl_NL", "nl.8859-1", "nl.iso88591", "nl"}},
      {"a modifier weighs most", {"nl_BE@euro", "", "ISO-8859-15", ""}, {"nl_BE@euro", "nl@euro", "nl_BE", "nl"}},
      {"LANGUAGE's list before the locale, which it replaces",
       {"nl_NL.UTF-8", "de:nl_BE", "UTF-8", ""},
       {"de", "nl_BE", "nl"}},
      {"LANGUAGE stands in C.UTF-8", {"C.UTF-8", "nl", "UTF-8", ""}, {"nl"}},
      {"the list ends at C", {"nl_NL.UTF-8", "de:C:nl", "UTF-8", ""}, {"de"}},
      {"empty names in the list are passed by", {"nl_NL.UTF-8", ":de::", "UTF-8", ""}, {"de"}},
      {"an alias stands for its locale, in any case",
       {"nl_NL.UTF-8", "de:Dutch", "UTF-8", "# aliases\n\tgerman de_DE.ISO-8859-1\ndutch\t\tnl_NL.ISO-8859-1\n"},
       {"de", "nl_NL.ISO-8859-1", "nl_NL.iso88591", "nl_NL", "nl.ISO-8859-1", "nl.iso88591", "nl"}},
      {"... and the locale too", {"dutch", "", "UTF-8", "dutch nl_BE"}, {"nl_BE", "nl"}},
      {"an alias without its locale is none", {"dutch", "", "UTF-8", "dutch\n"}, {"dutch"}},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogNames(c.locale), c.names) << c.why;
}

// Gives each test an empty catalog tree of its own: install() writes a file where the lookup
// expects it and fault() reads one message back through the lookup.
class InstalledCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("kavolt-catalog-" + std::to_string(::getpid()));
    // A run that was killed may have left files under the same id, and an old catalog would make a
    // lookup succeed wrongly. A folder that does not exist is no error here.
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Installing a name again replaces its catalog, because opening the stream truncates the file.
  void install(const std::string& name, const std::string& bytes) {
    fs::create_directories(folder / name / "LC_MESSAGES");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a lookup can read the file.
    std::ofstream(folder / name / "LC_MESSAGES" / "kavolt.mo", std::ios::binary) << bytes;
  }
  static std::string sample() {
    std::ifstream file(KAVOLT_SAMPLE_CATALOG_LITTLE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // The sample catalog's translation of its one message with a non-ASCII
  // letter, or "" where the locale finds no catalog.
  std::string fault(const MessageLocale& locale) {
    // The two failures stay apart: "" when no catalog was found, "(none)" when one was found but
    // gives no translation for this message.
    const std::optional<MessageCatalog> catalog = installedCatalog(folder.string(), "kavolt", locale);
    if (!catalog) return "";
    const std::string* translation = catalog->find("the run ended with a fault");
    return translation ? *translation : "(none)";
  }
  fs::path folder;
};

// The steps build on one another: "nl" stays installed throughout, and the later files go under
// "nl_NL", which is tried before it.
TEST_F(InstalledCatalog, IsTheFirstOfTheNamesThatHoldsOne) {
  install("nl", sample());
  // The bytes c3 ab are the letter ë in UTF-8.
  const std::string dutch =
      "het programma is met een fout ge\xc3\xab"
      "indigd";
  EXPECT_EQ(fault({"nl_NL.UTF-8", "", "UTF-8", ""}), dutch) << "found by the language alone";
  EXPECT_EQ(fault({"de_DE.UTF-8", "", "UTF-8", ""}), "") << "a language without one";
  EXPECT_EQ(fault({"de_DE.UTF-8", "de:nl", "UTF-8", ""}), dutch) << "the next of LANGUAGE's list";
  // For nl_NL.UTF-8 this file is met first, so the Dutch text can only come from going on to "nl".
  install("nl_NL", "no catalog at all");
  EXPECT_EQ(fault({"nl_NL.UTF-8", "", "UTF-8", ""}), dutch) << "a file that is no catalog is passed by";
  // One byte over the limit, written over the previous bad file.
  install("nl_NL", std::string(MaxCatalogBytes + 1, 'x'));
  EXPECT_EQ(fault({"nl_NL.UTF-8", "", "UTF-8", ""}), dutch) << "... and one past the size of any catalog";
}

// As gettext writes a catalog's texts: in the character set of the
// terminal's locale, what it lacks transliterated.
TEST_F(InstalledCatalog, SpeaksTheTerminalsCharacterSet) {
  // A C library whose converters are not installed (the s390x tree's, which
  // runs under qemu on the cross compiler's libraries alone) cannot do it.
  const iconv_t latin1 = iconv_open("ISO-8859-1", "UTF-8");
  // iconv_open reports failure as the value -1 cast to its handle type, not as null. The skip also
  // leaves the test, so the close below gets a valid handle.
  if (latin1 == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no converter to ISO-8859-1 here";
  iconv_close(latin1);
  install("nl", sample());
  EXPECT_EQ(fault({"nl_NL.ISO-8859-1", "", "ISO-8859-1", ""}),
            "het programma is met een fout ge\xeb"
            "indigd");
  // ANSI_X3.4-1968 is the C library's name for ASCII, which has no ë, so a question mark takes its
  // place.
  EXPECT_EQ(fault({"nl_NL.UTF-8", "", "ANSI_X3.4-1968", ""}), "het programma is met een fout ge?indigd");
  EXPECT_EQ(fault({"nl_NL.UTF-8", "", "NO-SUCH-SET", ""}), "(none)") << "the English, where nothing can show it";
}

}  // namespace
}  // namespace kavolt
