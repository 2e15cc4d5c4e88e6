// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ratios of two timings that reproduce on a shared machine, whose clock
// speed changes over seconds: the two are timed in turn, in short blocks of
// one run, and each pair of blocks gives one ratio; the median of those
// ratios is the result and their 10th to 90th percentile its spread.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace kavolt::bench {

inline double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct RatioSpread {
  double median = 0, low = 0, high = 0;  // low and high: 10th and 90th percentile
  std::size_t blocks = 0;
};

// `a[i]` and `b[i]` were timed in turn; every `perBlock` pairs make one
// block, whose ratio is the median of its `a` over the median of its `b`.
inline RatioSpread blockRatios(const std::vector<double>& a, const std::vector<double>& b, std::size_t perBlock) {
  std::vector<double> ratios;
  for (std::size_t start = 0; start + perBlock <= std::min(a.size(), b.size()); start += perBlock) {
    const std::vector<double> blockA(a.begin() + static_cast<std::ptrdiff_t>(start),
                                     a.begin() + static_cast<std::ptrdiff_t>(start + perBlock));
    const std::vector<double> blockB(b.begin() + static_cast<std::ptrdiff_t>(start),
                                     b.begin() + static_cast<std::ptrdiff_t>(start + perBlock));
    ratios.push_back(median(blockA) / median(blockB));
  }
  if (ratios.empty()) return {};
  return {median(ratios), percentile(ratios, 0.1), percentile(ratios, 0.9), ratios.size()};
}

// "1.69 (1.52 to 1.88)"
inline std::string ratioText(const RatioSpread& ratio) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f (%.2f to %.2f)", ratio.median, ratio.low, ratio.high);
  return text;
}

}  // namespace kavolt::bench
