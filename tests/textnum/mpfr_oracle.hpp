// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GNU MPFR as the independent oracle for the number code: values of a
// binary format (precision, exponent range, subnormals) emulated exactly.

#include <cstdint>
#include <stdint.h>  // before mpfr.h: enables its intmax_t functions
#include <mpfr.h>

#include <string>

#include "textnum/binary_rounding.hpp"
#include "textnum/extended.hpp"

namespace kavolt::testing {

// An mpfr_t that frees itself.
class MpfrValue {
 public:
  explicit MpfrValue(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~MpfrValue() { mpfr_clear(value_); }
  MpfrValue(const MpfrValue&) = delete;
  MpfrValue& operator=(const MpfrValue&) = delete;
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }
  // Decimal digits for messages.
  std::string text() const;

 private:
  mpfr_t value_;
};

// Sets MPFR's exponent range to that of `format` (subnormals emulated with
// mpfr_subnormalize) for the life of the object.
class MpfrFormatScope {
 public:
  explicit MpfrFormatScope(BinaryFormat format);
  ~MpfrFormatScope();
  MpfrFormatScope(const MpfrFormatScope&) = delete;
  MpfrFormatScope& operator=(const MpfrFormatScope&) = delete;

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
};

// MPFR's exponents for a format: x = 0.1b... × 2^E with emin <= E <= emax,
// the smallest subnormal being 2^(emin-1).
mpfr_exp_t mpfrMinExponent(BinaryFormat format);
mpfr_exp_t mpfrMaxExponent(BinaryFormat format);

// ±significand × 2^exponent rounded once into `format` (which the caller's
// MpfrFormatScope must have set): writes it to `target`, a variable of the
// format's precision. Returns false on overflow.
bool roundExactInto(mpfr_ptr target, bool negative, std::uint64_t significand, long exponent);

// The Extended value, exactly (precision 64, extended range active).
void setFromExtended(mpfr_ptr target, const Extended& value);

// Whether an MPFR value of at most 64 bits equals the Extended value exactly,
// sign of zero included.
bool sameValue(mpfr_srcptr expected, const Extended& actual);

// Human-readable forms for failure messages.
std::string describe(const Extended& value);
std::string describe(double value);
std::string describe(float value);

}  // namespace kavolt::testing
