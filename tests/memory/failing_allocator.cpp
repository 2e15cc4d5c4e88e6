// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_allocator.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kavolt::testing::allocator {
namespace {

// One thread; plain counters are enough.
long allocations = 0;
// Holds a position in the running total, not a countdown. The count is at least 1 by the time it
// is compared, so 0 can stand for no failure.
long failAt = 0;  // 0: none fails
bool failAfter = false;
long refusals = 0;

// Refused requests are counted too, so positions stay the same whether or not an earlier one
// failed. With 10 allocations made, failFrom(3, false) sets failAt to 13: requests 11 and 12 pass,
// 13 is refused and 14 passes again. With andAfter, 14 and later are refused as well.
bool refuseThisOne() {
  ++allocations;
  const bool refuse = failAt != 0 && (allocations == failAt || (failAfter && allocations > failAt));
  if (refuse) ++refusals;
  return refuse;
}

// Gives nullptr both for a planned refusal and when the C library itself has no memory; only the
// first shows in refused().
void* allocate(std::size_t size, std::size_t alignment) {
  if (refuseThisOne()) return nullptr;
  // malloc(0) may return nullptr, which allocateOrThrow would take for exhausted memory.
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc wants it: 100 bytes at
  // 64 become 128.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = allocate(size, alignment);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

long count() { return allocations; }

void failFrom(long nth, bool andAfter) {
  failAt = allocations + nth;
  failAfter = andAfter;
  refusals = 0;
}

// Leaves refusals as it is, so refused() can still be read afterwards.
void stopFailing() { failAt = 0; }

long refused() { return refusals; }

}  // namespace kavolt::testing::allocator

using kavolt::testing::allocator::allocate;
using kavolt::testing::allocator::allocateOrThrow;

constexpr std::size_t Plain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return allocateOrThrow(size, Plain); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, Plain); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, Plain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, Plain); }

// Memory from malloc and from aligned_alloc is both released by free, so every form of delete can
// ignore its size and alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
