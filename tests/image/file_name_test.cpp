// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "image/eprom_image.hpp"
#include "image/file_name.hpp"
#include "image/image_name.hpp"
#include "image/image_test_support.hpp"

namespace kavolt::testing {
namespace {

struct NameCase {
  std::string callSign;
  // The file made, as a path below the test's root (the current directory is
  // work/), or the message the run ends with.
  std::string result;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.callSign << "\" -> " << c.result; }

// The current directory holds a subdirectory SUB and a plain file FILE.
class CallSignFileName : public WorkDirectoryTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  void SetUp() override {
    WorkDirectoryTest::SetUp();
    std::filesystem::create_directory("SUB");
    writeFile("FILE", "not a directory");
  }
};

TEST_P(CallSignFileName, ResolvesOrIsRefusedWithNothingCreated) {
  const NameCase& c = GetParam();
  const std::set<std::string> before = tree();
  const ChannelTable table = channelTable();
  const std::string outcome = outcomeOf([&] { writeEpromImage(callSignField(c.callSign), table); });

  std::set<std::string> expectedTree = before;
  if (c.result.ends_with(".BIN")) {
    EXPECT_EQ(outcome, "completed");
    expectedTree.insert(c.result);
    EXPECT_EQ(readFile(root() / c.result).size(), 4096u);
  } else {
    EXPECT_EQ(outcome, c.result);
  }
  EXPECT_EQ(tree(), expectedTree);
}

// Checked as soon as the call sign is typed, the name fails as its write
// would, or passes where the write succeeds; the check itself makes nothing.
TEST_P(CallSignFileName, EarlyCheckAgreesWithTheWrite) {
  const NameCase& c = GetParam();
  const std::set<std::string> before = tree();
  const std::string outcome = outcomeOf([&] { checkImageFileName(callSignField(c.callSign)); });
  EXPECT_EQ(outcome, c.result.ends_with(".BIN") ? "completed" : c.result);
  EXPECT_EQ(tree(), before);
}

// What standard error says before a "Bad file name" report: a reason for
// exactly the names refused so.
TEST_P(CallSignFileName, AReasonIsGivenExactlyForABadName) {
  const NameCase& c = GetParam();
  const std::optional<std::string> why = whyBadFileName(imageFileName(callSignField(c.callSign)));
  EXPECT_EQ(why.has_value(), c.result == "Bad file name") << why.value_or("(no reason)");
}

TEST(FileNameResolution, SaysWhichCharacterMakesNoFileName) {
  struct Case {
    const char* name;
    const char* why;
  } const cases[] = {
      {"PA*0X.BIN", "it holds \"*\", which no file name may hold"},
      {"PA.0X.BIN", "\"PA.0X.BIN\" has two dots, and a file name has one"},
      {"ON4XY/.BIN",
       "the \"/\" in it separates directories, and leaves the file name \".BIN\", which begins with a dot"},
      {"A\\.B.BIN",
       "the \"\\\" in it separates directories, and leaves the file name \".B.BIN\", which begins with a dot"},
      {".BIN", "it begins with a dot"},
      {"A:.BIN", "it begins with a dot"},
  };
  for (const Case& c : cases) EXPECT_EQ(whyBadFileName(c.name).value_or("(none)"), c.why) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CallSignFileName,
    ::testing::Values(
        NameCase{"pa0xxx", "work/PA0XXX.BIN"},
        NameCase{"a b", "work/A B.BIN"},                   // a blank inside stays, those that fill out go
        NameCase{"x\x7f", "work/X\x7f.BIN"},               // 127 is no control character
        NameCase{"sub/ab", "work/SUB/AB.BIN"},             // both separators, and
        NameCase{"sub\\ab", "work/SUB/AB.BIN"},            // directory names upper-cased
        NameCase{"./ab", "work/AB.BIN"},                   // `.` is the same directory
        NameCase{"../ab", "AB.BIN"},                       // `..` its parent
        NameCase{"..\\ab", "AB.BIN"},
        NameCase{"x/../a", "work/A.BIN"},                  // taken by name: X need not exist
        NameCase{"no/abc", "Path not found"},
        NameCase{"file/a", "Path not found"},              // through a file, not a directory
        NameCase{"sub//a", "Path not found"},              // an empty directory name
        NameCase{"/tmp/a", "Path not found"},              // from the root, as /TMP
        NameCase{"a:bcd", "Device unavailable"},           // no drive letters here
        NameCase{"a:\\bcd", "Path not found"},             // through a drive that is not there
        NameCase{"ab.c", "Bad file name"},                 // a second dot before .BIN
        NameCase{"abcde.", "Bad file name"},
        NameCase{"abcde/", "Bad file name"},               // the name part would begin with a dot
        NameCase{"", "Bad file name"},                     // an empty call sign leaves only ".BIN"
        NameCase{"sub/.x", "Bad file name"},
        NameCase{"./..", "Bad file name"},                 // "...BIN" is neither . nor ..
        NameCase{"a::bc", "Bad file name"},                // a colon after the drive prefix
        NameCase{"ab:c", "Bad file name"}, NameCase{"a\"b", "Bad file name"},
        NameCase{"a*b", "Bad file name"}, NameCase{"a?b", "Bad file name"},
        NameCase{"a+b", "Bad file name"}, NameCase{"a,b", "Bad file name"},
        NameCase{"a;b", "Bad file name"}, NameCase{"a<b", "Bad file name"},
        NameCase{"a=b", "Bad file name"}, NameCase{"a>b", "Bad file name"},
        NameCase{"a[b", "Bad file name"}, NameCase{"a]b", "Bad file name"},
        NameCase{"a|b", "Bad file name"}, NameCase{"a\tb", "Bad file name"},
        NameCase{std::string("a\0b", 3), "Bad file name"}, NameCase{"\x1f", "Bad file name"}));

// Absolute names that succeed would write outside the test's directory, so
// these are checked at the resolution alone.
TEST(FileNameResolution, ALeadingSeparatorStartsAtTheRoot) {
  EXPECT_EQ(resolveFileName("\\ab\\cd.bin"), "/AB/CD.BIN");
  EXPECT_EQ(resolveFileName("/x/./../y.bin"), "/Y.BIN");
  EXPECT_EQ(outcomeOf([] { resolveFileName("/../X.BIN"); }), "Path not found");
  // The early check looks for the root itself, which exists, not for a
  // directory of no name.
  EXPECT_EQ(outcomeOf([] { checkImageFileName(callSignField("\\ab")); }), "completed");
  EXPECT_EQ(outcomeOf([] { checkImageFileName(callSignField("/ab")); }), "completed");
}

}  // namespace
}  // namespace kavolt::testing
