// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/plain_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "e2e/child_output.hpp"

namespace kavolt::testing {
namespace {

// `head -1` on the pipe's read end takes a first line and ends; the pipe is
// left without a reader before the program starts, so that no write of it
// can find one.
void readFirstLineAndLeave(int pipe[2]) {
  const pid_t head = ::fork();
  if (head < 0) throw std::runtime_error("fork");
  if (head == 0) {
    ::dup2(pipe[0], 0);
    ::close(pipe[1]);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, 1);
    ::execlp("head", "head", "-1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipe[0]);
  // The parent writes the line itself and keeps the write end open for the caller, so the pipe
  // still has a writer once its reader has gone.
  const char line[] = "the line head -1 is waiting for\n";
  if (::write(pipe[1], line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1))
    throw std::runtime_error("write to head");
  // Waiting for the exit makes sure that head's copy of the read end is closed too; until then a
  // write could still succeed.
  int status = 0;
  if (::waitpid(head, &status, 0) != head || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("head -1 did not end well");
}

}  // namespace

// Forks the program with its three standard streams redirected, feeds it the input and lets
// collectChild gather the output and exit status. A plan given as a file is written to plan.txt in
// the run's own directory, so that file is there when the test looks around afterwards.
PlainRun runPlain(const std::string& input, const std::filesystem::path& directory, InputKind kind, Measure measure,
                  OutputKind output) {
  const auto planPath = directory / "plan.txt";
  const auto peakPath = directory / "peak.txt";
  int inputPipe[2] = {-1, -1};
  if (kind == InputKind::File) {
    std::ofstream(planPath, std::ios::binary) << input;
  } else if (::pipe(inputPipe) != 0) {
    throw std::runtime_error("pipe");
  }
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  int gone[2] = {-1, -1};
  if (output == OutputKind::ReaderGone) {
    if (::pipe(gone) != 0) throw std::runtime_error("pipe");
    readFirstLineAndLeave(gone);
  }

  const pid_t child = ::fork();
  if (child == 0) {
    // Opened before the chdir below, so that a relative directory still leads to the plan.
    const int in = kind == InputKind::File    ? ::open(planPath.c_str(), O_RDONLY)
                   : kind == InputKind::Zeros ? ::open("/dev/zero", O_RDONLY)
                                              : inputPipe[0];
    // The pipe's write end stays with the parent alone: the input must end
    // when the parent closes it.
    if (kind == InputKind::Pipe) ::close(inputPipe[1]);
    ::dup2(in, 0);
    switch (output) {
      case OutputKind::Read: ::dup2(out[1], 1); break;
      case OutputKind::ReaderGone: ::dup2(gone[1], 1); break;
      case OutputKind::FullDevice: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
    }
    ::dup2(err[1], 2);
    // Exit status 126 tells a failed chdir from a failed exec, which ends with 127.
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    if (measure == Measure::PeakMemory)
      ::execl(PEAK_MEMORY_BINARY, PEAK_MEMORY_BINARY, peakPath.c_str(), KAVOLT_BINARY, static_cast<char*>(nullptr));
    else
      ::execl(KAVOLT_BINARY, KAVOLT_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // -1 marks a pipe that was never made. The child has its own copy of the write end.
  if (gone[1] >= 0) ::close(gone[1]);
  // With SIGPIPE ignored, a program that stops reading early makes the write fail instead of
  // killing the test process.
  if (kind == InputKind::Pipe) {
    ::close(inputPipe[0]);
    ::signal(SIGPIPE, SIG_IGN);
    // The program may end before it has read all of it.
    [[maybe_unused]] const ssize_t written = ::write(inputPipe[1], input.data(), input.size());
    ::close(inputPipe[1]);
  }

  ChildOutput ended = collectChild(child, out[0], err[0]);
  PlainRun run{ended.status, std::move(ended.out), std::move(ended.errors)};
  // The figure comes through a file because the child's streams belong to the program under test;
  // removing it keeps the directory listing to what the run left.
  if (measure == Measure::PeakMemory) {
    std::ifstream(peakPath) >> run.peakKiB;
    std::filesystem::remove(peakPath);
  }
  return run;
}

std::string planText(const std::string& callSign, const std::vector<std::string>& entries,
                     const std::string& lineEnd) {
  std::string text = callSign + lineEnd + lineEnd + lineEnd + lineEnd;
  for (std::size_t i = 0; i < 40; ++i) text += (i < entries.size() ? entries[i] : "") + lineEnd;
  return text;
}

// An empty result means equal. Images of unequal size are still compared over their common length,
// and the report stops after eight differing bytes.
std::string imageDifferences(const std::string& actual, const std::string& expected) {
  std::string report;
  if (actual.size() != expected.size())
    report += "size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size()) + "; ";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()) && shown < 8; ++i)
    if (actual[i] != expected[i]) {
      // Through unsigned char, a byte 0xFF reads as 255 and not as -1 where char is signed.
      report += "offset " + std::to_string(i) + ": " + std::to_string(static_cast<unsigned char>(actual[i])) +
                " instead of " + std::to_string(static_cast<unsigned char>(expected[i])) + "; ";
      ++shown;
    }
  return report;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string fileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Cuts the transcript into screens of 25 rows. A remainder is dropped: 60 lines give two screens,
// and the last ten rows appear in neither.
std::vector<std::vector<std::string>> transcriptScreens(const std::string& transcript) {
  std::vector<std::vector<std::string>> screens;
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = transcript.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(transcript.substr(start, end - start));
    // A moved-from vector has no promised content, hence the clear before the next screen.
    if (rows.size() == 25) screens.push_back(std::move(rows)), rows.clear();
  }
  return screens;
}

}  // namespace kavolt::testing
