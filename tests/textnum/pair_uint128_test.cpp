// SPDX-License-Identifier: GPL-3.0-or-later
// The two-halves 128-bit integer of the 32-bit targets: fixed cases that
// run on every target, and, where the compiler has its own unsigned
// __int128, every operation against it on random and edge operands.

#include "textnum/pair_uint128.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace kavolt {
namespace {

// Compares PairUint128 with results known in advance. The first test builds a table of finished
// operations and checks both halves of each. Where the compiler offers unsigned __int128, the
// second test draws operand pairs, converts them with native() and runs the same operators on both
// types. The fixed cases are thus the whole check on a target without that type, so a path that
// matters there needs an entry in the table.
constexpr std::uint64_t Ones = ~std::uint64_t{0};

// Takes the expected value as two 64-bit words, so the check itself needs no 128-bit literal or
// comparison, and a failure shows which half is wrong.
void expectHalves(PairUint128 value, std::uint64_t high, std::uint64_t low, const char* why) {
  EXPECT_EQ(value.high(), high) << why;
  EXPECT_EQ(value.low(), low) << why;
}

TEST(PairUint128, CarriesBorrowsAndWideProducts) {
  const auto p = PairUint128::fromHalves;
  const struct {
    // The operators run while the table is being built, so the loop below merely compares values
    // that are already computed.
    PairUint128 result;
    std::uint64_t high, low;
    const char* why;
  } cases[] = {
      {p(0, Ones) + 1, 1, 0, "a carry out of the low half"},
      {p(1, 0) - 1, 0, Ones, "a borrow from the high half"},
      {PairUint128(0) - 1, Ones, Ones, "wraps modulo 2^128"},
      {PairUint128(-1), Ones, Ones, "a negative integer wraps as for the built-in type"},
      {PairUint128(Ones) * Ones, Ones - 1, 1, "(2^64-1)^2: every 32-bit partial product carries"},
      {PairUint128(0xFFFFFFFFu) * 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001u, "the middle sum carries into bit 64 only"},
      {p(1, 2) * p(3, 4), 10, 8, "cross products land in the high half"},
      {p(Ones, 0) * 2, Ones - 1, 0, "the top bit of the product falls off"},
      {p(0, 1) << 127, 0x8000000000000000u, 0, "the longest left shift"},
      {p(0x8000000000000000u, 0) >> 127, 0, 1, "the longest right shift"},
      {p(0x12, 0x3400000000000000u) >> 56, 0, 0x1234, "bits cross the halves going right"},
      {p(0, 0xAB00000000000000u) << 8, 0xAB, 0, "bits cross the halves going left"},
      {p(5, 7) << 64, 7, 0, "a shift by exactly one half"},
      {p(1, 0) / 10, 0, 0x1999999999999999u, "2^64 / 10 needs the long division"},
      {p(1, 0) % 10, 0, 6, "and its remainder"},
      {p(Ones, Ones) / p(Ones, Ones), 0, 1, "a divisor as long as the dividend"},
      {p(3, 0) / p(4, 0), 0, 0, "a divisor larger than the dividend"},
      {p(3, 0) % p(4, 0), 3, 0, "leaves the dividend as the remainder"},
      {PairUint128(100) / 7, 0, 14, "both within 64 bits"},
      {PairUint128(100) % 7, 0, 2, "and its remainder"},
  };
  for (const auto& c : cases) expectHalves(c.result, c.high, c.low, c.why);

  // The low half of the smaller operand is all ones and that of the larger is 0, so an order that
  // looked at the low halves first would fail.
  EXPECT_LT(PairUint128::fromHalves(0, Ones), PairUint128::fromHalves(1, 0)) << "the high half orders first";
  // The low half 0x100000005 has bit 32 set, and the conversion to 32 bits drops it together with
  // the high half, leaving 5.
  EXPECT_EQ(static_cast<std::uint32_t>(PairUint128::fromHalves(1, 0x100000005u)), 5u) << "narrowing keeps the low bits";
}

#ifdef __SIZEOF_INT128__

// The __extension__ keyword keeps GCC and Clang from warning about the non-standard type in
// pedantic builds.
__extension__ typedef unsigned __int128 Native;

// The high half is widened before the shift, because shifting a 64-bit value by 64 is undefined.
Native native(PairUint128 v) { return (Native{v.high()} << 64) | v.low(); }

// Operands whose halves are mostly edge values (0, 1, all ones, one bit)
// or short, where carries and the division's paths change.
std::uint64_t drawHalf(std::mt19937_64& random) {
  // Values 4 and 5 both fall to the default, so a third of the draws are uniform. Case 3 shifts by
  // 0 to 63 places, which spreads the operands over all bit lengths.
  switch (random() % 6) {
    case 0: return 0;
    case 1: return Ones;
    case 2: return std::uint64_t{1} << (random() % 64);
    case 3: return random() >> (random() % 64);
    default: return random();
  }
}

TEST(PairUint128, AgreesWithTheCompilersOwnType) {
  // The seed is fixed, unlike that of RandomCases, so a failure comes back on the next run without
  // noting a seed.
  std::mt19937_64 random(128);
  int failures = 0;
  // The limit is tested between rounds, so a round that breaks several operators can still report
  // more than eight failures.
  for (int i = 0; i < 200000 && failures < 8; ++i) {
    const PairUint128 a = PairUint128::fromHalves(drawHalf(random), drawHalf(random));
    // The high half is zero in at least a third of the draws, so divisors that fit in 64 bits come
    // up often beside the long ones.
    const PairUint128 b = PairUint128::fromHalves(random() % 3 == 0 ? 0 : drawHalf(random), drawHalf(random));
    // The count stays within 0 to 127, since a shift of the built-in type by 128 is undefined.
    const int shift = static_cast<int>(random() % 128);
    const Native x = native(a), y = native(b);
    // A zero divisor does come up, and the built-in division by it is undefined, so both sides are
    // then set to 0 and the round still tests the other operators. The comparisons are stored as 0
    // or 1 in the same fields.
    const struct {
      const char* name;
      Native actual, expected;
    } results[] = {
        {"+", native(a + b), x + y},
        {"-", native(a - b), x - y},
        {"*", native(a * b), x * y},
        {"/", y == 0 ? 0 : native(a / b), y == 0 ? 0 : x / y},
        {"%", y == 0 ? 0 : native(a % b), y == 0 ? 0 : x % y},
        {"<<", native(a << shift), x << shift},
        {">>", native(a >> shift), x >> shift},
        {"&", native(a & b), x & y},
        {"|", native(a | b), x | y},
        {"<", a < b, x < y},
        {"==", a == b, x == y},
    };
    for (const auto& r : results) {
      if (r.actual != r.expected) {
        ++failures;
        ADD_FAILURE() << std::hex << a.high() << ":" << a.low() << " " << r.name << " " << b.high() << ":" << b.low()
                      << " (shift " << std::dec << shift << ")";
      }
    }
  }
}

#endif

}  // namespace
}  // namespace kavolt
