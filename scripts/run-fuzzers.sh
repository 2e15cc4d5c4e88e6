#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzzer of a fuzz build (cmake --preset fuzz) at the same time,
# each for a bounded time from its seed corpus in fuzz/corpus/<name>/, and
# fails when any of them finds a crash, a broken invariant, a hang (one input
# taking more than 10 s) or a memory blow-up. New inputs go to the build
# tree, never into the committed corpus.
#
# usage: scripts/run-fuzzers.sh [BUILD_DIR] (default build-fuzz)
# FUZZ_SECONDS sets the time of each fuzzer (default 30).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-fuzz}" && pwd) || exit 2
seconds=${FUZZ_SECONDS:-30}
work=$build/fuzz-run
rm -rf "$work"
mkdir -p "$work"

# clang 16 looks for a symbolizer of its own version; any will do for file
# names and lines in the reports.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
  [ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
fi

names=()
pids=()
for fuzzer in "$build"/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer" _fuzzer)
  seeds=$root/fuzz/corpus/$name
  if [ ! -d "$seeds" ]; then
    echo "fuzz $name: no seed corpus in fuzz/corpus/$name" >&2
    exit 2
  fi
  mkdir -p "$work/$name/corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
           -artifact_prefix="$work/$name/")
  case $name in
    single_to_text) options+=(-max_len=8) ;;
    line_editor | program_run) options+=(-max_len=1024) ;;
  esac
  # The fuzzers get absolute paths: file_name changes its directory.
  TMPDIR="$work/$name" "$fuzzer" "${options[@]}" "$work/$name/corpus" "$seeds" \
    </dev/null >"$work/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzzers in $build/fuzz: build them with cmake --build --preset fuzz" >&2
  exit 2
fi

passed=0
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$')
    echo "fuzz $name: passed, ${runs:-?} inputs in ${seconds} s"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (log in $work/$name/log)"
    grep -m1 -E 'invariant broken|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$work/$name/log"
    for artifact in "$work/$name"/crash-* "$work/$name"/timeout-* "$work/$name"/oom-* "$work/$name"/leak-*; do
      [ -f "$artifact" ] || continue
      echo "  input $artifact (repeat with: $build/fuzz/${name}_fuzzer $artifact):"
      od -An -c "$artifact" | head -n 8
    done
    failed=$((failed + 1))
  fi
done
echo "fuzzers: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
