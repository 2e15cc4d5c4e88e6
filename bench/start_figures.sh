#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Begins the benchmarks' figures file afresh (make bench): what made it, when,
# from which commit, on what machine and under what load; the benchmark
# programs then add their sections (bench/figures.hpp, bench/figures.mjs).
#   bench/start_figures.sh build/bench/figures.md
set -euo pipefail
file=$1
mkdir -p "$(dirname "$file")"
commit=$(git -C "$(dirname "$0")" describe --always --dirty 2>/dev/null || echo unknown)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
read -r one five fifteen _ < /proc/loadavg
{
  echo "# Benchmark figures"
  echo
  echo "Written by \`make bench\` on $(date -u '+%Y-%m-%d %H:%M UTC') from commit $commit:"
  echo "${cpu:-an unknown processor}, $(nproc) CPUs; load average $one, $five, $fifteen (1, 5 and 15 minutes) at the start."
  echo "Times are medians; a ratio is the median of ratios of blocks timed in turn, its spread"
  echo "(in brackets) their 10th to 90th percentile."
} > "$file"
