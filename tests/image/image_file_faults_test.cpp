// SPDX-License-Identifier: GPL-3.0-or-later
// Failures of the image file, produced for real where this machine can:
// permission bits (in a child that gives up root), a directory in the way,
// a file size limit, no free descriptor, and
// small or read-only file systems mounted in a private namespace. The rest
// come through failing calls at the file layer's boundary.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "image/eprom_image.hpp"
#include "image/image_test_support.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

std::string writeImage(const std::string& callSign) {
  const ChannelTable table = channelTable();
  return outcomeOf([&] { writeEpromImage(callSignField(callSign), table); });
}

std::size_t openDescriptorCount() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The bytes of the old file, for checking it is left alone.
const std::string OldContents = "an old file of some other program\n";

using ImageFileFault = WorkDirectoryTest;

struct UnprivilegedCase {
  const char* description;
  mode_t fileMode;       // of an existing PA0XXX.BIN; 0 for none
  mode_t directoryMode;  // of the current directory
  const char* outcome = "Path/File access error";
  bool fileOfTheRunner = false;  // PA0XXX.BIN belongs to the unprivileged user, not to root
};

void PrintTo(const UnprivilegedCase& c, std::ostream* os) { *os << c.description; }

class UnprivilegedImageFault : public WorkDirectoryTest, public ::testing::WithParamInterface<UnprivilegedCase> {};

// A refusal changes nothing; a file the bits let the user write is written.
TEST_P(UnprivilegedImageFault, EndsAsThePermissionBitsSay) {
  const UnprivilegedCase& c = GetParam();
  if (c.fileMode != 0) {
    writeFile("PA0XXX.BIN", OldContents);
    fs::permissions("PA0XXX.BIN", static_cast<fs::perms>(c.fileMode & 0777));
    constexpr uid_t Nobody = 65534;
    if (c.fileOfTheRunner && ::geteuid() == 0) {
      ASSERT_EQ(::chown("PA0XXX.BIN", Nobody, Nobody), 0);
    }
  }
  const std::set<std::string> before = tree();
  fs::permissions(work(), static_cast<fs::perms>(c.directoryMode));

  const std::string outcome = inChildProcess([] {
    if (!dropRootPrivileges()) return std::string("cannot give up root");
    return writeImage("pa0xxx");
  });
  if (outcome == "cannot give up root") GTEST_SKIP() << "this process cannot become an unprivileged user";

  EXPECT_EQ(outcome, c.outcome);
  fs::permissions(work(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(tree(), before);
  if (c.fileMode != 0) {
    fs::permissions("PA0XXX.BIN", fs::perms::owner_read, fs::perm_options::add);
    if (std::string(c.outcome) == "completed") {
      EXPECT_EQ(readFile("PA0XXX.BIN"), expectedImage("PA0XXX", channelTable()));
    } else {
      EXPECT_EQ(readFile("PA0XXX.BIN"), OldContents);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, UnprivilegedImageFault,
    ::testing::Values(UnprivilegedCase{"read-only file: opened for reading, refused at the first write", 0444, 0755},
                      UnprivilegedCase{"file that opens in no way", 0000, 0755},
                      // Neither for reading and writing nor for reading: the
                      // open for writing only is what takes it.
                      UnprivilegedCase{"the user's own write-only file (0200) is written", 0200, 0755, "completed",
                                       true},
                      UnprivilegedCase{"new file in a directory that takes no new entry", 0, 0555}));

TEST_F(ImageFileFault, ADirectoryOfThatNameIsAPathFileAccessError) {
  fs::create_directory("PA0XXX.BIN");
  const std::size_t descriptors = openDescriptorCount();
  EXPECT_EQ(writeImage("pa0xxx"), "Path/File access error");
  EXPECT_EQ(openDescriptorCount(), descriptors);
  EXPECT_EQ(tree(), (std::set<std::string>{"work/", "work/PA0XXX.BIN/"}));
}

// The name must not create a file somewhere else.
TEST_F(ImageFileFault, ALinkToNowhereIsAPathFileAccessErrorAndCreatesNothing) {
  fs::create_symlink(root() / "elsewhere", "PA0XXX.BIN");
  EXPECT_EQ(writeImage("pa0xxx"), "Path/File access error");
  EXPECT_EQ(tree(), (std::set<std::string>{"work/", "work/PA0XXX.BIN"}));
}

// A file-size limit of nothing: the first byte finds the disk full. The
// limit's signal, which would end the run unreported, is the image layer's
// own to ignore.
TEST_F(ImageFileFault, NoRoomForTheFirstByteIsDiskFullWithTheFileClosed) {
  const std::string outcome = inChildProcess([] {
    const std::size_t descriptors = openDescriptorCount();
    const rlimit limit{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
    const std::string result = writeImage("pa0xxx");
    return result + (openDescriptorCount() == descriptors ? "" : ", a descriptor left open");
  });
  EXPECT_EQ(outcome, "Disk full");
  EXPECT_EQ(readFile("PA0XXX.BIN"), "");
}

// A file size limit makes the write at offset 1000 fail as a full disk
// would: the 1000 bytes before it stay, and so does an old file's tail,
// since a failed run never gets to cutting the file.
TEST_F(ImageFileFault, ADiskFullHalfWayKeepsWhatWasWritten) {
  for (const std::size_t oldSize : {std::size_t{0}, std::size_t{5000}}) {
    SCOPED_TRACE("old file of " + std::to_string(oldSize) + " bytes");
    fs::remove("PA0XXX.BIN");
    if (oldSize > 0) writeFile("PA0XXX.BIN", std::string(oldSize, '\x11'));
    const std::string outcome = inChildProcess([] {
      const rlimit limit{1000, 1000};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
      return writeImage("pa0xxx");
    });
    EXPECT_EQ(outcome, "Disk full");
    std::string expected(1000, '\xFF');
    if (oldSize > 0) expected += std::string(oldSize - 1000, '\x11');
    EXPECT_EQ(readFile("PA0XXX.BIN"), expected);
  }
}

// The undefined-behaviour checker tests whether a vtable is readable by
// writing it into a pipe; with no descriptor left it takes every virtual call
// for one through a bad pointer, and its report then fails too.
#if defined(__has_feature)
#if __has_feature(undefined_behavior_sanitizer)
#define KAVOLT_RUNTIME_NEEDS_DESCRIPTORS 1
#endif
#endif

TEST_F(ImageFileFault, NoFreeFileHandleIsAPathFileAccessError) {
#ifdef KAVOLT_RUNTIME_NEEDS_DESCRIPTORS
  GTEST_SKIP() << "the sanitizer runtime needs free descriptors of its own to check virtual calls";
#endif
  const std::string outcome = inChildProcess([] {
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("no descriptor limit");
    return writeImage("pa0xxx");
  });
  EXPECT_EQ(outcome, "Path/File access error");
  EXPECT_EQ(tree(), (std::set<std::string>{"work/"}));
}

// The file that the image is to go to is already one of the process's own
// standard streams (the name checked at the call sign did not show it: the
// shell's redirection or a rename came after): the write refuses it before
// its first byte, and the file keeps what it held; what the run writes to
// its standard output or error afterwards (the report) no longer goes in.
TEST_F(ImageFileFault, AStandardStreamThatIsTheFileIsRefusedUnwritten) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    SCOPED_TRACE("descriptor " + std::to_string(stream));
    writeFile("PA0XXX.BIN", OldContents);
    const std::string outcome = inChildProcess([stream] {
      const int fd = ::open("PA0XXX.BIN", O_RDWR | O_APPEND | O_CLOEXEC);
      if (fd < 0 || ::dup2(fd, stream) != stream) return std::string("cannot redirect");
      ::close(fd);
      const std::string result = writeImage("pa0xxx");
      if (stream != STDIN_FILENO && ::write(stream, "report", 6) != 6) return result + ", the stream refused";
      return result;
    });
    EXPECT_EQ(outcome, "File already open");
    EXPECT_EQ(readFile("PA0XXX.BIN"), OldContents);
  }
}

struct MountCase {
  const char* description;
  const char* options;   // of the tmpfs mounted as the current directory
  const char* filler;    // a file FILLER of this content, if not null
  const char* oldImage;  // PA0XXX.BIN of this content, if not null
  bool readOnly;         // remounted read-only after the files are placed
  const char* outcome;
  const char* listing;  // the directory afterwards
};

void PrintTo(const MountCase& c, std::ostream* os) { *os << c.description; }

// "NAME:content" for each entry, in name order.
std::string listing() {
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(".")) {
    entries.insert(entry.path().filename().string() + ":" + readFile(entry.path()));
  }
  std::string text;
  for (const std::string& entry : entries) text += (text.empty() ? "" : " ") + entry;
  return text;
}

class MountedImageFault : public WorkDirectoryTest, public ::testing::WithParamInterface<MountCase> {};

TEST_P(MountedImageFault, EndsTheRunWithTheOldMessage) {
  const MountCase& c = GetParam();
  fs::create_directory("disk");
  const std::string outcome = inChildProcess([&c] {
    if (!enterPrivateMountNamespace()) return std::string("cannot mount");
    if (::mount("kavolt-test", "disk", "tmpfs", 0, c.options) != 0) return std::string("cannot mount");
    if (::chdir("disk") != 0) return std::string("cannot enter the mount");
    if (c.filler) writeFile("FILLER", c.filler);
    if (c.oldImage) writeFile("PA0XXX.BIN", c.oldImage);
    if (c.readOnly && ::mount(nullptr, ".", nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("cannot remount read-only: ") + std::strerror(errno);
    const std::string result = writeImage("pa0xxx");
    return result + " | " + listing();
  });
  if (outcome == "cannot mount") GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(outcome, std::string(c.outcome) + " | " + c.listing);
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, MountedImageFault,
    ::testing::Values(
        MountCase{"no room for the first byte", "size=4k", "x", nullptr, false, "Disk full",
                  "FILLER:x PA0XXX.BIN:"},
        MountCase{"no room for a new directory entry", "nr_inodes=2", "x", nullptr, false, "Too many files",
                  "FILLER:x"},
        MountCase{"write-protected disk, new file", "size=64k", nullptr, nullptr, true, "Permission denied", ""},
        MountCase{"write-protected disk, existing file", "size=64k", nullptr, "old", true, "Permission denied",
                  "PA0XXX.BIN:old"}));

struct InjectedCase {
  const char* description;
  std::size_t oldSize;  // bytes 0x11 of an existing PA0XXX.BIN; 0 for none
  FaultyFileCalls::Call call;
  int nth;
  long result;
  const char* outcome;
  long sizeAfter;  // of PA0XXX.BIN; -1 when there is none
};

void PrintTo(const InjectedCase& c, std::ostream* os) { *os << c.description; }

class InjectedImageFault : public WorkDirectoryTest, public ::testing::WithParamInterface<InjectedCase> {};

// Opens of a new file: 1 the try for an existing one, 2 the unnamed file's,
// then it is named; the one close is the last.
TEST_P(InjectedImageFault, EndsTheRunWithTheFileClosed) {
  const InjectedCase& c = GetParam();
  if (c.oldSize > 0) writeFile("PA0XXX.BIN", std::string(c.oldSize, '\x11'));
  FaultyFileCalls calls;
  calls.fail(c.call, c.nth, c.result);
  const ChannelTable table = channelTable();
  EXPECT_EQ(outcomeOf([&] { writeEpromImage(callSignField("pa0xxx"), table, calls); }), c.outcome);
  EXPECT_TRUE(calls.openDescriptors.empty());
  EXPECT_EQ(calls.strayCloses, 0);
  std::error_code absent;
  const auto size = fs::file_size("PA0XXX.BIN", absent);
  EXPECT_EQ(absent ? -1L : static_cast<long>(size), c.sizeAfter);
}

using Call = FaultyFileCalls::Call;
INSTANTIATE_TEST_SUITE_P(
    Boundary, InjectedImageFault,
    ::testing::Values(
        InjectedCase{"file held by a running program", 100, Call::Open, 1, -ETXTBSY, "Permission denied", 100},
        InjectedCase{"write-protected disk", 100, Call::Open, 1, -EROFS, "Permission denied", 100},
        InjectedCase{"device file with no device", 100, Call::Open, 1, -ENXIO, "Device unavailable", 100},
        InjectedCase{"device failure at the open", 100, Call::Open, 1, -EIO, "Device I/O error", 100},
        InjectedCase{"directory full at the create", 0, Call::Open, 2, -ENOSPC, "Too many files", -1},
        InjectedCase{"entry quota used up", 0, Call::Open, 2, -EDQUOT, "Too many files", -1},
        InjectedCase{"no file handle free", 0, Call::Open, 2, -EMFILE, "Path/File access error", -1},
        InjectedCase{"no handle free in the whole system", 0, Call::Open, 2, -ENFILE, "Path/File access error", -1},
        // Named through /proc: without it, created under its name.
        InjectedCase{"no /proc to name it through", 0, Call::Name, 1, -ENOENT, "completed", 4096},
        // Taken meanwhile, by nothing that opens: a link to nowhere.
        InjectedCase{"the name taken as the new file is named", 0, Call::Name, 1, -EEXIST, "Path/File access error",
                     -1},
        InjectedCase{"device failure at a write", 0, Call::Write, 1, -EIO, "Device I/O error", 0},
        InjectedCase{"a write that takes nothing", 0, Call::Write, 1, 0, "Device fault", 0},
        InjectedCase{"quota used up half way", 0, Call::Write, 2000, -EDQUOT, "Disk full", 1999},
        InjectedCase{"a failing channel write", 0, Call::Write, 4096 + 6 + 1, -EIO, "Device I/O error", 4096},
        InjectedCase{"the cut of an old longer file", 5000, Call::Truncate, 1, -EIO, "Device I/O error", 5000},
        InjectedCase{"data lost at the last close", 0, Call::Close, 1, -EIO, "Device I/O error", 4096},
        InjectedCase{"disk full at the last close", 0, Call::Close, 1, -ENOSPC, "Disk full", 4096},
        // Some network mounts keep no locks: the image is still made.
        InjectedCase{"a file system without locks", 0, Call::Lock, 1, -ENOLCK, "completed", 4096}));

}  // namespace
}  // namespace kavolt::testing
