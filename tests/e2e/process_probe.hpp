// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running program is doing, read from outside through /proc: its CPU
// time, the bytes it has read, whether it sleeps waiting for input, its
// children. The end-to-end tests wait on these conditions instead of on
// time, and measure spinning by CPU time rather than by the clock.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

using CpuTime = std::chrono::microseconds;

bool processExists(pid_t pid);
// User and system time used so far; nothing once the process has gone.
std::optional<CpuTime> cpuTimeOf(pid_t pid);
// Bytes read by all its read calls so far (rchar).
std::optional<unsigned long long> bytesReadBy(pid_t pid);
// True while it sleeps in poll, select or read, that is waiting for input.
bool waitingForInput(pid_t pid);
// True while it sleeps in a write that its output does not take.
bool waitingToWrite(pid_t pid);
// Its child processes, as far as they still run.
std::vector<pid_t> childrenOf(pid_t pid);

// Types `bytes` once the program is waiting for input, and waits until it
// has read every one of them and waits again: keys taken in, not just sent.
bool typeAndAwaitRead(TerminalSession& session, std::string_view bytes, WaitTime timeout = DefaultWait);

}  // namespace kavolt::testing
