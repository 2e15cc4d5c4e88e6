// SPDX-License-Identifier: GPL-3.0-or-later
// signal_sender WAY SIGNAL PID: sends signal number SIGNAL to PID the way
// WAY names (senderName: Kill, Sigqueue, Tgkill, ForgedMessageQueue, ...),
// for the end-to-end tests' shell scripts. Ends with 0 once it is sent.

#include <cstdlib>
#include <string>

#include "support/signal_senders.hpp"

int main(int argc, char** argv) {
  using namespace kavolt::testing;
  if (argc != 4) return 2;
  for (const Sender sender : everySender())
    if (senderName(sender) == argv[1])
      return sendSignal(static_cast<pid_t>(std::atol(argv[3])), std::atoi(argv[2]), sender) ? 0 : 1;
  return 2;
}
