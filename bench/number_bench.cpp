// The number conversions against their C and C++ library counterparts on
// the same inputs: textToNumber against strtod and std::from_chars on
// frequency texts, singleToText against snprintf("%.7g") and std::to_chars
// on the binary32 values the frequency conversion writes.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

void textToNumberOnFrequencies(benchmark::State& state) {
  const auto& texts = frequencyTexts();
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(kavolt::textToNumber(text));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(textToNumberOnFrequencies);

void strtodOnFrequencies(benchmark::State& state) {
  const auto& texts = frequencyTextsWithoutBlanks();
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(strtodOnFrequencies);

// The fastest reader of the C++ library: the yardstick for textToNumber.
void fromCharsOnFrequencies(benchmark::State& state) {
  const auto& texts = frequencyTextsWithoutBlanks();
  for (auto _ : state)
    for (const std::string& text : texts) {
      double value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(fromCharsOnFrequencies);

void singleToTextOnConversionValues(benchmark::State& state) {
  const auto& values = numberTextValues();
  for (auto _ : state)
    for (float value : values) benchmark::DoNotOptimize(kavolt::singleToText(value));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(singleToTextOnConversionValues);

// Both C library versions also build a std::string, as singleToText does.
void snprintfOnConversionValues(benchmark::State& state) {
  const auto& values = numberTextValues();
  char buffer[32];
  for (auto _ : state)
    for (float value : values) {
      const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
      benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(length)));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(snprintfOnConversionValues);

void toCharsOnConversionValues(benchmark::State& state) {
  const auto& values = numberTextValues();
  char buffer[32];
  for (auto _ : state)
    for (float value : values) {
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
      benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(toCharsOnConversionValues);

}  // namespace
