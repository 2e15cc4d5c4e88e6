// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/catalog_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kavolt {
namespace {

namespace fs = std::filesystem;

// A scratch tree of folders and catalogs, removed after the test.
class CatalogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavolt-catalogs-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so root can only be taken from pattern
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  void file(const std::string& path) {
    // An output stream creates no folders, so the parents must exist before the file is opened.
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << "x";
  }
  std::string at(const std::string& path) const { return (root / path).string(); }
  fs::path root;
};

TEST_F(CatalogFolder, TakesTheFirstPlaceThatHoldsOneOfTheProgramsCatalogs) {
  const std::string configured = "/usr/local/share/locale";
  // The build tree gets only an nl catalog and the prefix only a de one, so the cases below also
  // show that one of the two languages is enough.
  const CatalogPlaces places{"kavolt", "de nl", "../share/locale", configured};
  for (const char* program : {"build/kavolt", "prefix/bin/kavolt", "usr/bin/kavolt", "other/bin/kavolt"}) file(program);
  file("build/locale/nl/LC_MESSAGES/kavolt.mo");
  file("share/locale/nl/LC_MESSAGES/kavolt.mo");
  file("prefix/share/locale/de/LC_MESSAGES/kavolt.mo");
  // This makes "locale" exist beside the program without being a folder, so a check for mere
  // existence would choose it wrongly.
  file("usr/bin/locale");  // the locale program beside an installed kavolt
  file("usr/share/locale/nl/LC_MESSAGES/kavolt.mo");
  // The folder has the right shape and language, but the catalog's name is not the program's.
  file("other/share/locale/nl/LC_MESSAGES/coreutils.mo");
  struct Case {
    const char* why;
    const char* chosen;
    std::string programFolder;
    std::string folder;
  };
  // All cases share the one tree built above. Folders are compared as text, so the expected
  // "bin/../share/locale" keeps its ".." and a shortened path to the same place would fail. A null
  // choice stands for none made, and is tried apart from an empty one.
  const Case cases[] = {
      {"a build tree's catalogs, beside the program, go before any prefix's", nullptr, at("build"), at("build/locale")},
      {"an install's, from <prefix>/bin, in any prefix", nullptr, at("prefix/bin"), at("prefix/bin/../share/locale")},
      {"a file named locale beside the program is passed by", nullptr, at("usr/bin"), at("usr/bin/../share/locale")},
      {"a folder of other programs' catalogs only is passed by", nullptr, at("other/bin"), configured},
      {"nothing found: the configured prefix's", nullptr, at("nowhere/bin"), configured},
      {"the program's folder unknown", nullptr, "", configured},
      {"the user's folder goes first", "/my/locale", at("build"), "/my/locale"},
      {"an empty KAVOLT_LOCALEDIR is no folder", "", at("build"), at("build/locale")},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogFolder(places, c.chosen, c.programFolder), c.folder) << c.why;
}

// The test program's own folder, as the system tells it.
TEST(RunningProgramFolder, IsTheFolderOfTheRunningProgram) {
  const fs::path folder = runningProgramFolder();
  // The test stops here on an empty folder, because the path below would then be relative and
  // could be found by chance in the current directory.
  ASSERT_FALSE(folder.empty());
  // This ties the test to its executable's name: building it under another name than textnum_tests
  // makes it fail.
  EXPECT_TRUE(fs::exists(folder / "textnum_tests")) << folder;
}

}  // namespace
}  // namespace kavolt
