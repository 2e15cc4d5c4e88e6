// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/process_probe.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kavolt::testing {
namespace {

std::string procFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fields of /proc/<pid>/stat after the command name, which may itself
// hold blanks and parentheses: field 3 (the state) comes first.
std::vector<std::string> statFields(pid_t pid) {
  const std::string stat = procFile(pid, "stat");
  const std::size_t end = stat.rfind(')');
  std::vector<std::string> fields;
  if (end == std::string::npos) return fields;
  std::istringstream rest(stat.substr(end + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

bool isInputWait(long number) {
  for (const long wait : {
#ifdef SYS_poll
           static_cast<long>(SYS_poll),
#endif
#ifdef SYS_select
           static_cast<long>(SYS_select),
#endif
           static_cast<long>(SYS_ppoll), static_cast<long>(SYS_pselect6), static_cast<long>(SYS_read)})
    if (number == wait) return true;
  return false;
}

}  // namespace

bool processExists(pid_t pid) {
  if (kill(pid, 0) != 0 && errno == ESRCH) return false;
  // A zombie has ended; only its parent's wait is missing.
  const auto fields = statFields(pid);
  return !fields.empty() && fields[0] != "Z" && fields[0] != "X";
}

std::optional<CpuTime> cpuTimeOf(pid_t pid) {
  const auto fields = statFields(pid);
  // utime and stime are fields 14 and 15, in clock ticks.
  if (fields.size() < 13) return std::nullopt;
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  const unsigned long long ticks = std::stoull(fields[11]) + std::stoull(fields[12]);
  return CpuTime(static_cast<CpuTime::rep>(ticks * 1000000ULL / static_cast<unsigned long long>(ticksPerSecond)));
}

std::optional<unsigned long long> bytesReadBy(pid_t pid) {
  std::istringstream io(procFile(pid, "io"));
  for (std::string name; io >> name;) {
    unsigned long long value = 0;
    io >> value;
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

bool waitingForInput(pid_t pid) {
  const auto fields = statFields(pid);
  if (fields.empty() || fields[0] != "S") return false;
  // The first word is the number of the system call it sleeps in, or
  // "running".
  std::istringstream call(procFile(pid, "syscall"));
  long number = -1;
  if (!(call >> number)) return true;  // not readable here: sleeping must do
  return isInputWait(number);
}

bool waitingToWrite(pid_t pid) {
  const auto fields = statFields(pid);
  if (fields.empty() || fields[0] != "S") return false;
  std::istringstream call(procFile(pid, "syscall"));
  long number = -1;
  return call >> number && (number == SYS_write || number == SYS_writev);
}

std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t candidate = static_cast<pid_t>(std::stol(name));
    const auto fields = statFields(candidate);
    // The parent's id is field 4.
    if (fields.size() > 1 && fields[1] == std::to_string(pid) && fields[0] != "Z") children.push_back(candidate);
  }
  return children;
}

bool typeAndAwaitRead(TerminalSession& session, std::string_view bytes, WaitTime timeout) {
  const pid_t pid = session.pid();
  // Idle first, so that what it reads from now on is what is typed here.
  if (!session.waitFor([&] { return waitingForInput(pid); }, timeout)) return false;
  const auto before = bytesReadBy(pid);
  if (!before) return false;
  session.type(bytes);
  return session.waitFor(
      [&] {
        const auto now = bytesReadBy(pid);
        return now && *now >= *before + bytes.size() && waitingForInput(pid);
      },
      timeout);
}

}  // namespace kavolt::testing
