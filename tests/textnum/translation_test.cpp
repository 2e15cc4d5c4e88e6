// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/translation.hpp"

#include <gtest/gtest.h>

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

TEST(DutchCatalog, EachTranslationFillsInWhatItsMessageDoes) {
  const std::optional<MessageCatalog> catalog = MessageCatalog::fromBytes(fileBytes(KAVOLT_DUTCH_CATALOG));
  ASSERT_TRUE(catalog) << KAVOLT_DUTCH_CATALOG;
  for (const auto& [message, translation] : catalog->translations()) {
    const std::multiset<std::string> wanted = placeholders(message);
    const std::multiset<std::string> given = placeholders(translation);
    // One argument may be said twice, or once where the message says it twice.
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()), std::set<std::string>(wanted.begin(), wanted.end()))
        << message << "\n"
        << translation;
  }
}

}  // namespace
}  // namespace kavolt
