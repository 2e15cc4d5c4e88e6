// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/translation.hpp"

#include "textnum/note.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace kavolt {
namespace {

std::string fileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The sample catalog compiled by msgfmt, in both byte orders.
TEST(MessageCatalog, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (const char* path : {KAVOLT_SAMPLE_CATALOG_LITTLE, KAVOLT_SAMPLE_CATALOG_BIG}) {
    const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(path));
    ASSERT_TRUE(catalog) << path;
    const std::string* translation = catalog->find("channel {1} {2}: byte {3} cannot come from any entry");
    ASSERT_NE(translation, nullptr) << path;
    EXPECT_EQ(*translation, "kanaal {1} {2}: byte {3} kan geen invoer geven");
    ASSERT_NE(catalog->find("the run ended with a fault"), nullptr);
    EXPECT_EQ(*catalog->find("the run ended with a fault"),
              "het programma is met een fout ge\xc3\xab"
              "indigd");
    // msgfmt leaves an untranslated message out; the header is no message.
    EXPECT_EQ(catalog->find("not translated yet"), nullptr) << path;
    EXPECT_EQ(catalog->find(""), nullptr) << path;
    EXPECT_EQ(catalog->find("the run ended"), nullptr) << path;
  }
}

TEST(MessageCatalog, RefusesBytesThatAreNoCatalog) {
  const std::string whole = fileBytes(KAVOLT_SAMPLE_CATALOG_LITTLE);
  struct Case {
    const char* why;
    std::string bytes;
  };
  std::string wrongMagic = whole;
  wrongMagic[0] = 'x';
  const Case cases[] = {
      {"empty", ""},
      {"shorter than its header", whole.substr(0, 10)},
      {"another file's magic number", wrongMagic},
      {"cut off inside its texts", whole.substr(0, whole.size() - 20)},
  };
  for (const Case& c : cases) EXPECT_FALSE(MessageCatalog::fromBytes(c.bytes)) << c.why;
}

// Each form of a message with plural forms as the catalog's own rule
// picks it, read from the .mo's header.
TEST(MessageCatalog, PicksAFormByTheCatalogsPluralRule) {
  struct Case {
    const char* why;
    const char* catalog;
    std::uint64_t count;
    const char* form;
  };
  const Case cases[] = {
      {"two forms: 1 the first", KAVOLT_SAMPLE_CATALOG_LITTLE, 1, "{1} rij"},
      {"two forms: 0 the second", KAVOLT_SAMPLE_CATALOG_LITTLE, 0, "{1} rijen"},
      {"two forms: 2 the second", KAVOLT_SAMPLE_CATALOG_BIG, 2, "{1} rijen"},
      {"three forms: 1", KAVOLT_THREE_FORMS_CATALOG, 1, "{1} wiersz"},
      {"three forms: 2 to 4", KAVOLT_THREE_FORMS_CATALOG, 3, "{1} wiersze"},
      {"three forms: 5 to 21", KAVOLT_THREE_FORMS_CATALOG, 12, "{1} wierszy"},
      {"three forms: 22 to 24 again", KAVOLT_THREE_FORMS_CATALOG, 22, "{1} wiersze"},
      {"three forms: past 32 bits (6 would be the third)", KAVOLT_THREE_FORMS_CATALOG, 4294967296 + 6, "{1} wiersze"},
  };
  for (const Case& c : cases) {
    const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(c.catalog));
    ASSERT_TRUE(catalog) << c.catalog;
    const std::string* form = catalog->findPlural("{1} row", c.count);
    ASSERT_NE(form, nullptr) << c.why;
    EXPECT_EQ(*form, c.form) << c.why;
  }
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_SAMPLE_CATALOG_LITTLE));
  ASSERT_TRUE(catalog);
  // Asked for without a count, as gettext's gettext does: the first form.
  ASSERT_NE(catalog->find("{1} row"), nullptr);
  EXPECT_EQ(*catalog->find("{1} row"), "{1} rij");
  EXPECT_EQ(catalog->findPlural("{1} rows", 2), nullptr) << "found by its singular only";
}

// What a catalog's translation holds that a terminal would act on reaches
// no message raw; its printable UTF-8 stays.
TEST(MessageCatalog, ShowsATranslationsControlCharactersEscaped) {
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_CONTROL_CHARACTERS_CATALOG));
  ASSERT_TRUE(catalog);
  translateWithCatalog(*catalog);
  EXPECT_STREQ(translated("the run ended with a fault"),
               "\\x1b[2J\\x1b]0;owned\\x07het programma is met een fout ge\xc3\xab"
               "indigd\\x0d");
  EXPECT_EQ(sayCount(1, "{1} row", "{1} rows", {"1"}), "1 rij\\x08\\x08\\x08");
  EXPECT_EQ(sayCount(7, "{1} row", "{1} rows", {"7"}), "7 rijen \\xc2\\x9b31m\\x7f");
  translateNothing();
}

// gettext's ngettext: the catalog's form where it has one, else English's
// choice of the two.
TEST(SayCount, TakesTheCatalogsFormOrEnglishsWithoutOne) {
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_THREE_FORMS_CATALOG));
  ASSERT_TRUE(catalog);
  struct Case {
    const char* why;
    bool withCatalog;
    const char* singular;
    std::uint64_t count;
    const char* text;
  };
  const Case cases[] = {
      {"English: 1 the singular", false, "{1} row", 1, "1 row"},
      {"English: 0 the plural", false, "{1} row", 0, "0 rows"},
      {"English: 2 the plural", false, "{1} row", 2, "2 rows"},
      {"the catalog's second form", true, "{1} row", 4, "4 wiersze"},
      {"the catalog's third form", true, "{1} row", 5, "5 wierszy"},
      {"a message the catalog lacks: English", true, "{1} column", 5, "5 columns"},
      {"... and its singular", true, "{1} column", 1, "1 column"},
  };
  for (const Case& c : cases) {
    if (c.withCatalog) translateWithCatalog(*catalog);
    else translateNothing();
    const std::string count = std::to_string(c.count);
    const char* plural = std::string_view(c.singular) == "{1} row" ? "{1} rows" : "{1} columns";
    EXPECT_EQ(sayCount(c.count, c.singular, plural, {count}), c.text) << c.why;
  }
  translateNothing();
}

TEST(Translated, UsesTheChosenCatalogAndTheCodesEnglishWithoutOne) {
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_SAMPLE_CATALOG_LITTLE));
  ASSERT_TRUE(catalog);
  translateWithCatalog(*catalog);
  EXPECT_STREQ(translated("the run ended with a fault"),
               "het programma is met een fout ge\xc3\xab"
               "indigd");
  EXPECT_STREQ(translated("not translated yet"), "not translated yet");
  translateNothing();
  EXPECT_STREQ(translated("the run ended with a fault"), "the run ended with a fault");
}

// The {N} of a message's format, as a set: a translation may put them in
// another order, but must leave none out and add none.
std::multiset<std::string> placeholders(const std::string& format) {
  const std::regex placeholder(R"(\{[1-9]\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(format.begin(), format.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::set<std::string> asSet(const std::multiset<std::string>& found) { return {found.begin(), found.end()}; }

// Whether the catalog's rule gives `form` to no count but 1: a form that
// may say "one" or "only" instead of naming the count, as English's
// singular may.
bool onlyForOne(const PluralRule& rule, std::size_t form) {
  for (std::uint64_t count = 0; count <= 1000; ++count)
    if (count != 1 && rule.formOf(count) == form) return false;
  return rule.formOf(1) == form;
}

// One argument may be said twice, or once where the message says it twice.
// Each form of a message with plural forms fills in what its plural does,
// but a form for 1 alone may leave out what the singular leaves out (the
// count).
TEST(DutchCatalog, EachTranslationFillsInWhatItsMessageDoes) {
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_DUTCH_CATALOG));
  ASSERT_TRUE(catalog) << KAVOLT_DUTCH_CATALOG;
  const PluralRule& rule = catalog->pluralRule();
  for (const MessageCatalog::Message& message : catalog->messages()) {
    const std::string singular(message.singular), plural(message.plural);
    const std::set<std::string> wanted = asSet(placeholders(plural.empty() ? singular : plural));
    const std::set<std::string> ofSingular = asSet(placeholders(singular));
    if (!plural.empty()) {
      EXPECT_EQ(message.forms.size(), rule.forms()) << singular;
    }
    for (std::size_t i = 0; i < message.forms.size(); ++i) {
      const std::set<std::string> given = asSet(placeholders(std::string(message.forms[i])));
      if (!plural.empty() && onlyForOne(rule, i)) {
        EXPECT_TRUE(std::includes(given.begin(), given.end(), ofSingular.begin(), ofSingular.end()) &&
                    std::includes(wanted.begin(), wanted.end(), given.begin(), given.end()))
            << singular << "\n"
            << message.forms[i];
      } else {
        EXPECT_EQ(given, wanted) << singular << "\n" << message.forms[i];
      }
    }
  }
}

}  // namespace
}  // namespace kavolt
