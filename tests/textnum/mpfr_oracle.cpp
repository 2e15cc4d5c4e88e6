// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpfr_oracle.hpp"

#include <bit>
#include <cstdio>
#include <vector>

namespace kavolt::testing {

// Carries values between MPFR and the number code, so that a test can compute a result in both and
// compare them. A MpfrFormatScope narrows MPFR's exponent range, roundExactInto rounds an exact
// value within it, and sameValue and describe turn an Extended back into MPFR form to check or
// print it. The range is MPFR's own shared state, so the scope must outlive the rounding.
std::string MpfrValue::text() const {
  std::vector<char> buffer(64 + 40);
  mpfr_snprintf(buffer.data(), buffer.size(), "%.25Rg", value_);
  return buffer.data();
}

// With binary64's -1022 and 53 this gives -1073, and 2^(-1073-1) is its smallest subnormal,
// 2^-1074.
mpfr_exp_t mpfrMinExponent(BinaryFormat format) { return format.minExponent - format.precision + 2; }
// One more than the format's own exponent, since MPFR's significand lies in [1/2, 1) and not in
// [1, 2).
mpfr_exp_t mpfrMaxExponent(BinaryFormat format) { return format.maxExponent + 1; }

MpfrFormatScope::MpfrFormatScope(BinaryFormat format) : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
  mpfr_set_emin(mpfrMinExponent(format));
  mpfr_set_emax(mpfrMaxExponent(format));
}

MpfrFormatScope::~MpfrFormatScope() {
  mpfr_set_emin(savedMin_);
  mpfr_set_emax(savedMax_);
}

bool roundExactInto(mpfr_ptr target, bool negative, std::uint64_t significand, long exponent) {
  mpfr_clear_flags();
  int ternary = mpfr_set_uj_2exp(target, significand, exponent, MPFR_RNDN);
  if (negative) mpfr_neg(target, target, MPFR_RNDN);  // exact
  // The ternary value tells on which side of the exact value the result lies, so negating the
  // number flips it. mpfr_subnormalize needs the right sign to avoid rounding twice.
  ternary = negative ? -ternary : ternary;
  mpfr_subnormalize(target, ternary, MPFR_RNDN);
  return !mpfr_inf_p(target);
}

void setFromExtended(mpfr_ptr target, const Extended& value) {
  mpfr_set_uj_2exp(target, value.significand(), value.exponent(), MPFR_RNDN);
  if (value.isNegative()) mpfr_neg(target, target, MPFR_RNDN);
}

bool sameValue(mpfr_srcptr expected, const Extended& actual) {
  if (mpfr_nan_p(expected) || mpfr_inf_p(expected)) return false;
  // mpfr_equal_p takes +0 and -0 as equal, so zeros are compared here with their signs.
  if (mpfr_zero_p(expected)) return actual.isZero() && (mpfr_signbit(expected) != 0) == actual.isNegative();
  MpfrValue exact(64);
  setFromExtended(exact.get(), actual);
  return mpfr_equal_p(expected, exact.get()) != 0;
}

std::string describe(const Extended& value) {
  char text[96];
  std::snprintf(text, sizeof text, "%c0x%016llX*2^%d", value.isNegative() ? '-' : '+',
                static_cast<unsigned long long>(value.significand()), value.exponent());
  MpfrValue exact(64);
  setFromExtended(exact.get(), value);
  return std::string(text) + " (" + exact.text() + ")";
}

std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g [0x%016llX]", value,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

std::string describe(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g [0x%08X]", static_cast<double>(value), std::bit_cast<std::uint32_t>(value));
  return text;
}

}  // namespace kavolt::testing
