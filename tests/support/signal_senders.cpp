// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/signal_senders.hpp"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kavolt::testing {
namespace {

// The record rt_sigqueueinfo hands over as it is.
bool queueRecord(pid_t target, int signal, int code, pid_t claimedSender) {
  siginfo_t info;
  // Fields not set below reach the target as zero instead of leftover stack contents.
  std::memset(&info, 0, sizeof info);
  info.si_signo = signal;
  info.si_code = code;
  info.si_pid = claimedSender;
  info.si_uid = ::getuid();
  // The raw system call is needed because the library's sigqueue fills in the code and the sender
  // id itself.
  return ::syscall(SYS_rt_sigqueueinfo, target, signal, &info) == 0;
}

}  // namespace

std::string senderName(Sender sender) {
  switch (sender) {
    case Sender::Kill: return "Kill";
    // These strings are what signal_sender compares its first argument with, and two of them
    // differ from their enumerators, as ForgedMessage does from "ForgedMessageQueue".
    case Sender::Sigqueue: return "Sigqueue";
    case Sender::Tgkill: return "Tgkill";
    case Sender::ForgedMessage: return "ForgedMessageQueue";
    case Sender::ForgedAsyncIo: return "ForgedAsyncIo";
    case Sender::ForgedTimer: return "ForgedTimer";
    case Sender::ForgedAsTarget: return "ForgedAsTheTarget";
  }
  return "?";
}

std::vector<Sender> everySender() {
  // A new enumerator must be added here by hand: signal_sender searches only this list and ends
  // with 2 for a way it does not find.
  return {Sender::Kill,          Sender::Sigqueue,    Sender::Tgkill,        Sender::ForgedMessage,
          Sender::ForgedAsyncIo, Sender::ForgedTimer, Sender::ForgedAsTarget};
}

bool sendSignal(pid_t target, int signal, Sender sender) {
  switch (sender) {
    case Sender::Kill: return ::kill(target, signal) == 0;
    case Sender::Sigqueue: return ::sigqueue(target, signal, sigval{}) == 0;
    // The first id names the process and the second the thread; a process's main thread has the
    // same id as the process.
    case Sender::Tgkill: return ::syscall(SYS_tgkill, target, target, signal) == 0;
    case Sender::ForgedMessage: return queueRecord(target, signal, SI_MESGQ, ::getpid());
    case Sender::ForgedAsyncIo: return queueRecord(target, signal, SI_ASYNCIO, ::getpid());
    case Sender::ForgedTimer: return queueRecord(target, signal, SI_TIMER, ::getpid());
    // Here the code is the one a real sigqueue carries, and only the sender id is false.
    case Sender::ForgedAsTarget: return queueRecord(target, signal, SI_QUEUE, target);
  }
  return false;
}

bool sendSignalFromAnotherProcess(pid_t target, int signal, Sender sender) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child reports through its exit status. _exit keeps it from running the parent's exit
  // handlers or writing out its copied stdio buffers a second time.
  if (child == 0) _exit(sendSignal(target, signal, sender) ? 0 : 1);
  int status = 0;
  // When the target is the caller, the signal being sent can itself interrupt this wait, so the
  // wait is taken up again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kavolt::testing
