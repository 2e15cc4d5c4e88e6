// SPDX-License-Identifier: GPL-3.0-or-later
// The image's own name is never followed as a symbolic link, whoever made
// the link, and a file that no write bit allows stays unchanged for root as
// for anyone. Links are made for real, the other user's by a child that
// gives up root, in a world-writable directory with the sticky bit, as a
// shared /tmp is.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "image/eprom_image.hpp"
#include "image/image_test_support.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

const std::string Secret = "root's own file, not an image\n";

std::string writeImage() {
  const ChannelTable table = channelTable();
  return outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table); });
}

// A file's type, mode, owner, size and contents: all that a run must leave.
std::string portrait(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::string("absent: ") + std::strerror(errno);
  return std::to_string(status.st_mode) + " uid " + std::to_string(status.st_uid) + " size " +
         std::to_string(status.st_size) + " " + readFile(path);
}

enum class LinkMaker { ThisUser, AnotherUser };

struct LinkCase {
  const char* why;
  LinkMaker maker;
  mode_t targetMode;
  bool targetOfAnotherUser = false;  // the file linked to belongs to nobody, not to the runner
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.why; }

class ImageNameLink : public WorkDirectoryTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ImageNameLink, IsRefusedAndNothingIsWrittenAnywhere) {
  const LinkCase& c = GetParam();
  // The directory is everyone's to write into, as /tmp is; the file linked
  // to lies outside it.
  fs::permissions(root(), static_cast<fs::perms>(0755));
  fs::permissions(work(), static_cast<fs::perms>(01777));
  const fs::path target = root() / "secret";
  writeFile(target, Secret);
  fs::permissions(target, static_cast<fs::perms>(c.targetMode));
  if (c.targetOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user here";
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0) << std::strerror(errno);
  }

  if (c.maker == LinkMaker::ThisUser) {
    fs::create_symlink(target, "PA0XXX.BIN");
  } else {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user here";
    const std::string made = inChildProcess([&] {
      if (!dropRootPrivileges()) return std::string("cannot give up root");
      return ::symlink(target.c_str(), "PA0XXX.BIN") == 0 ? std::string("made") : std::strerror(errno);
    });
    if (made == "cannot give up root") GTEST_SKIP() << "this process cannot become an unprivileged user";
    ASSERT_EQ(made, "made");
    struct stat link {};
    ASSERT_EQ(::lstat("PA0XXX.BIN", &link), 0);
    ASSERT_NE(link.st_uid, ::geteuid());
  }
  const std::string targetBefore = portrait(target);
  const std::set<std::string> before = tree();

  EXPECT_EQ(writeImage(), "Path/File access error");
  EXPECT_EQ(portrait(target), targetBefore);
  EXPECT_EQ(tree(), before);
  EXPECT_EQ(fs::read_symlink("PA0XXX.BIN"), target);
}

INSTANTIATE_TEST_SUITE_P(Links, ImageNameLink,
                         ::testing::Values(
                             // The attack: another user plants the name, pointing at a file of
                             // the one who runs the program, which nobody else may even read.
                             LinkCase{"another user's link to the runner's 0600 file", LinkMaker::AnotherUser, 0600},
                             // No attack, but the rule is the name's own: a link is no image file.
                             LinkCase{"the runner's own link to the runner's own file", LinkMaker::ThisUser, 0644},
                             LinkCase{"the runner's own link to a read-only file", LinkMaker::ThisUser, 0444},
                             // Root may write any file: through a link, someone else's.
                             LinkCase{"the runner's own link to nobody's file", LinkMaker::ThisUser, 0644, true}));

// Root passes every permission check, so the bits are checked on what was
// opened: without any write bit the file is read-only for root too.
struct ModeCase {
  const char* why;
  mode_t mode;
  const char* outcome;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.why; }

class ImageFileModeAsRoot : public WorkDirectoryTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ImageFileModeAsRoot, DecidesWhetherTheOldFileMayChange) {
  const ModeCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "about root, who is not running this test";
  const std::string old(5000, '\x11');
  writeFile("PA0XXX.BIN", old);
  fs::permissions("PA0XXX.BIN", static_cast<fs::perms>(c.mode));

  EXPECT_EQ(writeImage(), c.outcome);
  const std::string after = readFile("PA0XXX.BIN");
  if (std::string(c.outcome) == "completed") {
    EXPECT_EQ(after, expectedImage("PA0XXX", channelTable()));
  } else {
    EXPECT_EQ(after, old);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ImageFileModeAsRoot,
    ::testing::Values(ModeCase{"read-only for all: refused at the first write", 0444, "Path/File access error"},
                      ModeCase{"no bit at all: the same", 0000, "Path/File access error"},
                      // One write bit is enough: root may write where the
                      // group may, as the permission check lets it.
                      ModeCase{"writable by the group only: written", 0464, "completed"},
                      ModeCase{"an ordinary file: written", 0644, "completed"}));

// A regular file put under the image's name by another user, in a
// directory everyone may write into: with the sticky bit (as /tmp) its owner
// keeps it, and could change the channel bytes after the run ended well, so
// it is refused as the kernel refuses it to a creating open. The other user
// is real: a child that gives up root makes the file. A file of the
// directory's own owner is no plant, as the kernel's rule has it: that
// user may do as they like in their directory anyway.
struct PlantedCase {
  const char* why;
  mode_t directoryMode;
  bool byAnotherUser;
  const char* outcome;
  bool directoryOfTheFilesOwner = false;  // the other user owns the directory too
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.why; }

class PlantedImageFile : public WorkDirectoryTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedImageFile, IsWrittenOnlyWhereItsOwnerCannotKeepIt) {
  const PlantedCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user here";
  fs::permissions(root(), static_cast<fs::perms>(0755));
  fs::permissions(work(), static_cast<fs::perms>(c.directoryMode));
  constexpr gid_t NobodysGroup = 65534;  // the group that may write, for the row that needs one
  constexpr uid_t Nobody = 65534;
  ASSERT_EQ(::chown(work().c_str(), c.directoryOfTheFilesOwner ? Nobody : 0, NobodysGroup), 0) << std::strerror(errno);
  const std::string old = "planted: 0666, for anyone to fill in";
  if (c.byAnotherUser) {
    const std::string made = inChildProcess([&] {
      if (!dropRootPrivileges()) return std::string("cannot give up root");
      ::umask(0);
      writeFile("PA0XXX.BIN", old);
      return std::string(::chmod("PA0XXX.BIN", 0666) == 0 ? "made" : std::strerror(errno));
    });
    if (made == "cannot give up root") GTEST_SKIP() << "this process cannot become an unprivileged user";
    ASSERT_EQ(made, "made");
  } else {
    writeFile("PA0XXX.BIN", old);
  }
  const std::string before = portrait("PA0XXX.BIN");

  EXPECT_EQ(writeImage(), c.outcome);
  if (std::string(c.outcome) == "completed") {
    EXPECT_EQ(readFile("PA0XXX.BIN"), expectedImage("PA0XXX", channelTable()));
  } else {
    EXPECT_EQ(portrait("PA0XXX.BIN"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, PlantedImageFile,
    ::testing::Values(PlantedCase{"another user's file in a sticky directory all may write, as /tmp", 01777, true,
                                  "Path/File access error"},
                      PlantedCase{"another user's file in a sticky directory the group may write", 01775, true,
                                  "Path/File access error"},
                      // Without the sticky bit the runner could remove and replace it anyway.
                      PlantedCase{"another user's file in a directory without the sticky bit", 0777, true, "completed"},
                      PlantedCase{"the runner's own file in a sticky directory", 01777, false, "completed"},
                      PlantedCase{"the directory owner's own file in their sticky directory", 01777, true,
                                  "completed", true}));

}  // namespace
}  // namespace kavolt::testing
