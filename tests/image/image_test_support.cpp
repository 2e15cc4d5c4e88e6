// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/image_test_support.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "image/eprom_image.hpp"

namespace kavolt::testing {

namespace fs = std::filesystem;

// The old directory is noted before anything changes, as TearDown returns to it. The current
// directory belongs to the whole process, so tests of this fixture can't run side by side in
// threads.
void WorkDirectoryTest::SetUp() {
  previous_ = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "kavolt-image-XXXXXX").string();
  // mkdtemp writes the name it chose over the six X's, in the string's own buffer. `pattern` must
  // therefore be modifiable, and it holds the real path only after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "mkdtemp: " << std::strerror(errno);
  root_ = pattern;
  work_ = root_ / "work";
  fs::create_directory(work_);
  fs::current_path(work_);
}

void WorkDirectoryTest::TearDown() {
  // Leave the directory before it is deleted; otherwise the next SetUp would ask for a current
  // directory that no longer exists.
  fs::current_path(previous_);
  // With an error code these calls don't throw, so one stubborn entry doesn't end the clean-up.
  // Symbolic links are passed over below because permissions would change what they point to.
  std::error_code ignored;
  // Leave nothing read-only or unenterable behind for remove_all.
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  // The iterator visits what lies below the root but not the root itself.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

std::set<std::string> WorkDirectoryTest::tree() const {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    std::string path = fs::relative(entry.path(), root_).string();
    // is_directory follows links, so the second test keeps a link to a directory from being marked
    // as one.
    if (entry.is_directory() && !entry.is_symlink()) path += '/';
    paths.insert(path);
  }
  return paths;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// The stream is flushed and closed on return, so a command started afterwards sees the whole file.
void writeFile(const fs::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

std::string expectedImage(const std::string& stamp, const ChannelTable& table) {
  // Offsets that neither the stamp nor a channel sets stay at 255.
  std::string image(EpromSize, '\xFF');
  image.replace(StampOffset, stamp.size(), stamp);
  for (int k = 1; k <= ChannelCount; ++k) {
    image[static_cast<std::size_t>(table.channel(k).txAddress)] = static_cast<char>(dataByte(table.channel(k).txData));
    image[static_cast<std::size_t>(table.channel(k).rxAddress)] = static_cast<char>(dataByte(table.channel(k).rxData));
  }
  return image;
}

ChannelTable channelTable(int txBase, int rxBase) {
  ChannelTable table;
  fillAddressMap(table);
  for (int k = 1; k <= ChannelCount; ++k) {
    // For example, with rxBase 250 channel 10 gets 260 % 256 = 4 as its receive byte.
    assignToField(charFromCode(static_cast<std::int16_t>((txBase + k) % 256)), table.channel(k).txData);
    assignToField(charFromCode(static_cast<std::int16_t>((rxBase + k) % 256)), table.channel(k).rxData);
  }
  return table;
}

FixedField callSignField(const std::string& text) {
  FixedField field(CallSignLength);
  assignToField(text, field);
  return field;
}

// Only FatalError becomes text; another exception passes through to the caller.
std::string outcomeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return errorText(error.code());
  }
  return "completed";
}

// A failed gtest assertion inside `body` is recorded in the child's memory and lost with it, so
// `body` must return its findings as text for the parent to check.
std::string inChildProcess(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(channel[0]);
    std::string result;
    try {
      result = body();
    } catch (const std::exception& error) {
      // An exception must not leave this branch: the child is a copy of the test program and would
      // go on as a second test run.
      result = std::string("exception: ") + error.what();
    }
    // A pipe may take only part of the text at a time, so the rest is offered again. _exit then
    // ends the child without exit handlers and without flushing output buffers copied from the
    // parent.
    for (std::size_t done = 0; done < result.size();) {
      const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  // The parent has closed its own write end by now. While that stayed open, read would never
  // return 0 and the loop below would wait for ever.
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  // The child is waited for only after its text is read; a child with more text than the pipe
  // holds would otherwise block in write while the parent blocks here.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal outranks any text that arrived before it.
  if (!WIFEXITED(status)) return "child died with signal " + std::to_string(WTERMSIG(status));
  return result;
}

bool dropRootPrivileges() {
  if (::geteuid() != 0) return true;
  constexpr gid_t Nobody = 65534;
  // The user changes last, because without root's rights the groups could no longer be changed.
  // For root, setuid also sets the real and saved ids, so there is no way back.
  return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && ::geteuid() != 0;
}

namespace {

bool writeProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The text goes out in one write, as the kernel requires for an id map; a short write counts as
  // failure.
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

}  // namespace

bool enterPrivateMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Without the privilege to mount, a user namespace may still allow it.
    const uid_t uid = ::geteuid();
    // Both ids are read before unshare: in a new user namespace they have no mapping yet and would
    // read as the overflow id.
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Linux lets an unprivileged process write gid_map only after setgroups is denied, so this
    // comes first. The result isn't checked here; the gid_map write below decides.
    writeProcFile("/proc/self/setgroups", "deny");
    // Id inside, id outside, how many: "0 1000 1" makes user 1000 root within the namespace.
    if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")) return false;
    if (!writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) return false;
  }
  // The new namespace starts with copies of the mounts, which may still pass changes on to the old
  // one. Making the whole tree private stops that.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

void FaultyFileCalls::fail(Call call, int nth, long result) { failures_[{call, nth}] = result; }

bool FaultyFileCalls::failsNow(Call call, long& result) {
  // Every call is counted, whether it fails or not, and a kind not seen before starts from 0.
  // After fail(Call::Write, 3, -ENOSPC) the first two writes work, the third fails and the fourth
  // works again.
  const auto found = failures_.find({call, ++counts_[call]});
  if (found == failures_.end()) return false;
  result = found->second;
  return true;
}

int FaultyFileCalls::openFile(const std::string& path, int flags, mode_t mode) {
  // Noted before the failure check, so the flags of a failed open are kept too.
  openFlags.push_back(flags);
  if (long result; failsNow(Call::Open, result)) return static_cast<int>(result);
  const int fd = real_.openFile(path, flags, mode);
  if (fd >= 0) openDescriptors.insert(fd);
  return fd;
}

ssize_t FaultyFileCalls::writeAt(int fd, const void* data, std::size_t size, off_t offset) {
  if (long result; failsNow(Call::Write, result)) return result;
  const ssize_t written = real_.writeAt(fd, data, size, offset);
  // Only writes that took exactly one byte are recorded, as each entry has room for one offset and
  // one byte.
  if (written == 1) writes.emplace_back(offset, *static_cast<const std::uint8_t*>(data));
  return written;
}

int FaultyFileCalls::statusOf(int fd, struct stat& status) {
  if (long result; failsNow(Call::Status, result)) return static_cast<int>(result);
  return real_.statusOf(fd, status);
}

int FaultyFileCalls::truncateTo(int fd, off_t length) {
  if (long result; failsNow(Call::Truncate, result)) return static_cast<int>(result);
  return real_.truncateTo(fd, length);
}

int FaultyFileCalls::closeFile(int fd) {
  // erase gives 0 for a descriptor that isn't in the set. This and the real close come before the
  // failure check, so a close made to fail still updates the set.
  if (openDescriptors.erase(fd) == 0) ++strayCloses;
  const int closed = real_.closeFile(fd);
  if (long result; failsNow(Call::Close, result)) return static_cast<int>(result);
  return closed;
}

int FaultyFileCalls::tryLockFile(int fd) {
  if (long result; failsNow(Call::Lock, result)) return static_cast<int>(result);
  return real_.tryLockFile(fd);
}

int FaultyFileCalls::nameFile(int fd, const std::string& path) {
  if (long result; failsNow(Call::Name, result)) return static_cast<int>(result);
  return real_.nameFile(fd, path);
}

void writeEpromImage(const FixedField& callSign, const ChannelTable& table) {
  // The wait ends with this call and its `begun` count with it; a test that needs the count must
  // pass its own wait to kavolt::writeEpromImage.
  QuietImageWait wait;
  kavolt::writeEpromImage(callSign, table, wait);
}

void writeEpromImage(const FixedField& callSign, const ChannelTable& table, FileSystemCalls& calls) {
  QuietImageWait wait;
  kavolt::writeEpromImage(callSign, table, calls, wait);
}

}  // namespace kavolt::testing
