// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C++ allocator of this test program, replaced: every operator new is
// counted, and on request one of them, or that one and every one after it,
// fails as an exhausted memory does (std::bad_alloc, or nullptr for the
// nothrow forms). Memory cannot be made to run out at a chosen allocation
// for real: a limit on the address space strikes wherever the run happens
// to be when it is reached.

namespace kavolt::testing::allocator {

// Allocations since the program started.
long count();
// The `nth` allocation from now on (1: the next one) fails; with `andAfter`
// so does every later one, until stopFailing.
void failFrom(long nth, bool andAfter);
void stopFailing();
// Allocations refused since the last failFrom.
long refused();

}  // namespace kavolt::testing::allocator
