// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways another process of the same user sends a signal: kill, sigqueue,
// tgkill, and rt_sigqueueinfo with a record of its own making, whose code
// (any below zero but SI_TKILL) and sender id the kernel takes as given.

#include <sys/types.h>

#include <string>
#include <vector>

namespace kavolt::testing {

enum class Sender {
  Kill,            // SI_USER, the sender filled in by the kernel
  Sigqueue,        // SI_QUEUE
  Tgkill,          // SI_TKILL, to the target's main thread
  ForgedMessage,   // SI_MESGQ, as a message queue's notice
  ForgedAsyncIo,   // SI_ASYNCIO, as the end of an asynchronous I/O
  ForgedTimer,     // SI_TIMER, as a POSIX timer's expiry
  ForgedAsTarget,  // SI_QUEUE with the target's own id as the sender
};

std::string senderName(Sender sender);
std::vector<Sender> everySender();

// Sends `signal` to `target` from the calling process; false when the
// kernel refused it.
bool sendSignal(pid_t target, int signal, Sender sender);

// The same from a child process forked for it, for a target that is the
// caller itself; returns once the signal is sent.
bool sendSignalFromAnotherProcess(pid_t target, int signal, Sender sender);

}  // namespace kavolt::testing
