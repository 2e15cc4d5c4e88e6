// SPDX-License-Identifier: GPL-3.0-or-later
// The number conversions against their C and C++ library counterparts on
// the same inputs: textToNumber against strtod and std::from_chars on
// frequency texts, singleToText against snprintf("%.7g") and std::to_chars
// on the binary32 values the frequency conversion writes. Google Benchmark
// times each function on its own; then each pair is timed in turn in short
// blocks, which gives the ratios (with their spread) that reproduce.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.hpp"
#include "paired_ratio.hpp"

#include "textnum/single_to_text.hpp"
#include "textnum/text_to_number.hpp"

namespace {

const std::vector<std::string>& frequencyTexts() {
  static const std::vector<std::string> texts = {"145.0125", "  438.6500", "1 4 5.5", "144.300 ", "145.538 ",
                                                 "146.7875", "430.0375", "1296.125", "50.0", "28.12345"};
  return texts;
}

// strtod reads no blanks inside a number, std::from_chars none at all: they
// get the same texts with the blanks taken out, so all read the same values.
const std::vector<std::string>& frequencyTextsWithoutBlanks() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> joined;
    for (const std::string& text : frequencyTexts()) {
      std::string compact;
      for (char c : text)
        if (c != ' ') compact += c;
      joined.push_back(compact);
    }
    return joined;
  }();
  return texts;
}

const std::vector<float>& numberTextValues() {
  static const std::vector<float> values = {124570.0f, 124990.3984375f, 8559.9990234375f, 124560.0f, 99999.9921875f,
                                            -7440.0f,  639.9999f,       -0.000152587890625f, 3.2E+38f, 12345678.0f};
  return values;
}

// One pass converts each of the ten inputs once.
constexpr std::int64_t ValuesPerPass = 10;

void textToNumberPass() {
  for (const std::string& text : frequencyTexts()) benchmark::DoNotOptimize(kavolt::textToNumber(text));
}

void strtodPass() {
  for (const std::string& text : frequencyTextsWithoutBlanks())
    benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
}

// The fastest reader of the C++ library: the yardstick for textToNumber.
void fromCharsPass() {
  for (const std::string& text : frequencyTextsWithoutBlanks()) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}

void singleToTextPass() {
  for (float value : numberTextValues()) benchmark::DoNotOptimize(kavolt::singleToText(value));
}

// Both C library versions also build a std::string, as singleToText does.
void snprintfPass() {
  char buffer[32];
  for (float value : numberTextValues()) {
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(length)));
  }
}

void toCharsPass() {
  char buffer[32];
  for (float value : numberTextValues()) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    benchmark::DoNotOptimize(std::string(buffer, result.ptr));
  }
}

template <void (*Pass)()>
void timed(benchmark::State& state) {
  for (auto _ : state) Pass();
  state.SetItemsProcessed(state.iterations() * ValuesPerPass);
}
BENCHMARK(timed<textToNumberPass>)->Name("textToNumberOnFrequencies");
BENCHMARK(timed<strtodPass>)->Name("strtodOnFrequencies");
BENCHMARK(timed<fromCharsPass>)->Name("fromCharsOnFrequencies");
BENCHMARK(timed<singleToTextPass>)->Name("singleToTextOnConversionValues");
BENCHMARK(timed<snprintfPass>)->Name("snprintfOnConversionValues");
BENCHMARK(timed<toCharsPass>)->Name("toCharsOnConversionValues");

using Clock = std::chrono::steady_clock;
constexpr auto BlockLength = std::chrono::microseconds(500);
constexpr int Rounds = 1000;

// Nanoseconds per value of `passes` passes.
double blockNanoseconds(void (*pass)(), int passes) {
  const auto start = Clock::now();
  for (int i = 0; i < passes; ++i) pass();
  const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  return elapsed.count() / static_cast<double>(passes * ValuesPerPass);
}

// As many passes as take about one block.
int passesPerBlock(void (*pass)()) {
  int passes = 1;
  while (blockNanoseconds(pass, passes) * static_cast<double>(passes * ValuesPerPass) <
         std::chrono::duration<double, std::nano>(BlockLength).count())
    passes *= 2;
  return passes;
}

struct Pair {
  const char* ours;
  void (*oursPass)();
  const char* theirs;
  void (*theirsPass)();
};

// Both in turn, the order swapped every round, so that a change of the
// clock speed meets both alike.
void timePair(const Pair& pair, kavolt::bench::FiguresSection& figures) {
  const int oursPasses = passesPerBlock(pair.oursPass);
  const int theirsPasses = passesPerBlock(pair.theirsPass);
  std::vector<double> ours, theirs;
  for (int round = 0; round < Rounds; ++round) {
    if (round % 2 == 0) {
      ours.push_back(blockNanoseconds(pair.oursPass, oursPasses));
      theirs.push_back(blockNanoseconds(pair.theirsPass, theirsPasses));
    } else {
      theirs.push_back(blockNanoseconds(pair.theirsPass, theirsPasses));
      ours.push_back(blockNanoseconds(pair.oursPass, oursPasses));
    }
  }
  const kavolt::bench::RatioSpread ratio = kavolt::bench::blockRatios(ours, theirs, 1);
  std::printf("%-14s %8.1f ns  %-18s %8.1f ns  %s\n", pair.ours, kavolt::bench::median(ours), pair.theirs,
              kavolt::bench::median(theirs), kavolt::bench::ratioText(ratio).c_str());
  using kavolt::bench::formatted;
  figures.row({formatted("`%s`", pair.ours), formatted("%.1f ns", kavolt::bench::median(ours)),
               formatted("`%s` %.1f ns", pair.theirs, kavolt::bench::median(theirs)),
               kavolt::bench::ratioText(ratio)});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf(
      "\nIn turn, %d blocks of about %lld us each (per value, median; ratio: median, 10th to 90th "
      "percentile)\n",
      Rounds, static_cast<long long>(BlockLength.count()));
  const Pair pairs[] = {
      {"textToNumber", textToNumberPass, "strtod", strtodPass},
      {"textToNumber", textToNumberPass, "std::from_chars", fromCharsPass},
      {"singleToText", singleToTextPass, "snprintf(%.7g)", snprintfPass},
      {"singleToText", singleToTextPass, "std::to_chars", toCharsPass},
  };
  kavolt::bench::FiguresSection figures(
      "Number conversions",
      kavolt::bench::formatted("`kavolt_bench`: each pair in turn, %d blocks of about %lld µs; time per value", Rounds,
                               static_cast<long long>(BlockLength.count())),
      {"conversion", "per value", "the library's", "time ratio"});
  for (const Pair& pair : pairs) timePair(pair, figures);
  figures.write();
  return 0;
}
