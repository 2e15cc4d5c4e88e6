// SPDX-License-Identifier: GPL-3.0-or-later
// A plan file's lines from a pipe, and from memory: line ends, the byte-order mark, long
// lines, the buffer's edges.

#include "console/input_lines.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace kavolt {
namespace {

using namespace std::string_literals;

// A pipe filled by a thread of its own, so that input larger than the
// pipe's capacity arrives while it is read, and then closed: the input ends.
class PipeInput {
 public:
  explicit PipeInput(std::string bytes) : bytes_(std::move(bytes)) {
    ::signal(SIGPIPE, SIG_IGN);  // a reader that stops early fails its test, not the program
    EXPECT_EQ(::pipe(fds_), 0);
    writer_ = std::thread([this] {
      for (std::size_t done = 0; done < bytes_.size();) {
        const ssize_t put = ::write(fds_[1], bytes_.data() + done, bytes_.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
      }
      ::close(fds_[1]);
    });
  }
  ~PipeInput() {
    ::close(fds_[0]);  // a writer still blocked gets EPIPE and ends
    writer_.join();
  }
  int fd() const { return fds_[0]; }

 private:
  std::string bytes_;
  int fds_[2]{-1, -1};
  std::thread writer_;
};

std::vector<std::string> linesOf(const std::string& bytes) {
  PipeInput pipe(bytes);
  InputLines input(pipe.fd(), 2 * InputLines::BufferSize);
  std::vector<std::string> lines;
  while (auto line = input.next()) {
    EXPECT_FALSE(line->cut);
    lines.push_back(line->text);
  }
  return lines;
}

// The same lines from a text in memory, as a plan file read whole is run.
std::vector<std::string> linesOfText(const std::string& bytes) {
  InputLines input(std::string_view(bytes), 2 * InputLines::BufferSize);
  std::vector<std::string> lines;
  while (auto line = input.next()) {
    EXPECT_FALSE(line->cut);
    lines.push_back(line->text);
  }
  return lines;
}

struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
  const char* why;
};

TEST(InputLines, SplitsAtEveryLineEnd) {
  const std::string x4095(4095, 'x');
  const LinesCase cases[] = {
      {"a\nb\r\nc\rd\n\ne\r\r\n", {"a", "b", "c", "d", "", "e", ""}, "LF, CR and CR LF each end one line"},
      {"abc", {"abc"}, "a last line without its line end is a line"},
      {"abc\n", {"abc"}, "a line end ends a line, it starts none"},
      {"", {}, "an empty input has no line"},
      {"\n", {""}, "one empty line"},
      {"\xEF\xBB\xBFpa0xxx\n", {"pa0xxx"}, "the byte-order mark of a Windows editor is skipped"},
      {"\xEF\xBB\xBF", {}, "a mark alone is no line"},
      {"x\n\xEF\xBB\xBFy\n", {"x", "\xEF\xBB\xBFy"}, "only at the very start is it a mark"},
      {"\xEF\xBBpa\n", {"\xEF\xBBpa"}, "half a mark is kept, for the reader to refuse"},
      {"\t\x1b\x03\0\xE3\x7f\n"s, {"\t\x1b\x03\0\xE3\x7f"s}, "every other byte as it is, NUL included"},
      {x4095 + "\r\ny", {x4095, "y"}, "a CR LF pair split between two reads is one line end"},
      {x4095 + "\r" + "\r\n", {x4095, ""}, "a CR at a read's end, then CR LF: two line ends"},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(linesOf(c.bytes), c.lines) << c.why;
    EXPECT_EQ(linesOfText(c.bytes), c.lines) << c.why << ", from memory";
  }
}

TEST(InputLines, LongLineIsKeptInPartAndTheNextStartsInItsPlace) {
  // Far more than the buffer holds: the line is cut, its rest skipped when
  // the next line is asked for.
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(lineEnd);
    PipeInput pipe(std::string(1'000'000, 'a') + lineEnd + "next\n");
    InputLines input(pipe.fd(), 256);
    const auto line = input.next();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->cut);
    EXPECT_EQ(line->text, std::string(256, 'a'));
    const auto next = input.next();
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->cut);
    EXPECT_EQ(next->text, "next");
    EXPECT_FALSE(input.next());
  }
  // From memory alike, the text far longer than the buffer.
  const std::string text = std::string(1'000'000, 'a') + "\r\nnext";
  InputLines fromMemory{std::string_view(text), 256};
  const auto cut = fromMemory.next();
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->cut);
  const auto after = fromMemory.next();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->text, "next");
  EXPECT_FALSE(fromMemory.next());
  // Exactly the kept length is no cut, with its line end or without.
  for (const std::string& bytes : {std::string(256, 'b') + "\n", std::string(256, 'b')}) {
    PipeInput pipe(bytes);
    InputLines input(pipe.fd(), 256);
    const auto line = input.next();
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->cut);
    EXPECT_EQ(line->text.size(), 256u);
    EXPECT_FALSE(input.next());
  }
}

TEST(InputLines, EndlessLineIsCutWithoutWaitingForItsEnd) {
  // /dev/zero has no line end: the line is known to be too long after its
  // first bytes, and no more than a buffer's worth is read.
  const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  InputLines input(fd, 256);
  const auto line = input.next();
  ::close(fd);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->cut);
  EXPECT_EQ(line->text, std::string(256, '\0'));
}

TEST(InputLines, ReadsNoFurtherThanTheLinesAskedFor) {
  // A reader that asked for one line leaves the rest of a large input in
  // the pipe: at most a buffer's worth is taken ahead.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string bytes = "first\n" + std::string(60000, 'b');
  ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  InputLines input(fds[0]);
  ASSERT_EQ(input.next()->text, "first");
  char rest[65536];
  const ssize_t left = ::read(fds[0], rest, sizeof rest);
  ::close(fds[0]);
  EXPECT_GE(static_cast<std::size_t>(left), bytes.size() - InputLines::BufferSize);
}

TEST(InputLines, NonBlockingInputIsWaitedForAndNotTakenAsItsEnd) {
  // Standard input shared with a process that set O_NONBLOCK: a read finds
  // nothing yet while the writer is still on its way.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    [[maybe_unused]] const ssize_t put = ::write(fds[1], "late\n", 5);
    ::close(fds[1]);
  });
  InputLines input(fds[0]);
  const auto line = input.next();
  writer.join();
  ::close(fds[0]);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "late");
}

}  // namespace
}  // namespace kavolt
