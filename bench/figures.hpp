// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' figures as Markdown, for the one file that `make bench`
// writes (build/bench/figures.md, begun by bench/start_figures.sh): where
// KAVOLT_BENCH_FIGURES names a file, each benchmark program adds its
// section to it, a heading, a line on how it ran with the machine's load
// at its end, and its table. Without it nothing is written; the programs
// print their own lines as ever.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kavolt::bench {

// printf's formatting into a string, for a table's cell.
inline std::string formatted(const char* pattern, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

// "load average 1.20, 0.97, 0.88 (1, 5 and 15 minutes)", from /proc/loadavg.
inline std::string machineLoad() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return "load average unknown";
  return "load average " + one + ", " + five + ", " + fifteen + " (1, 5 and 15 minutes)";
}

class FiguresSection {
 public:
  FiguresSection(std::string heading, std::string how, std::vector<std::string> columns)
      : heading_(std::move(heading)), how_(std::move(how)), columns_(std::move(columns)) {}

  void row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  // Adds the section to the figures file, if there is one.
  void write() const {
    const char* path = std::getenv("KAVOLT_BENCH_FIGURES");
    if (!path || !*path) return;
    std::ofstream file(path, std::ios::app);
    file << "\n## " << heading_ << "\n\n" << how_ << "; " << machineLoad() << " at its end.\n\n";
    line(file, columns_);
    line(file, std::vector<std::string>(columns_.size(), "---"));
    for (const auto& cells : rows_) line(file, cells);
    if (!file) std::fprintf(stderr, "bench: could not write the figures to %s\n", path);
  }

 private:
  static void line(std::ofstream& file, const std::vector<std::string>& cells) {
    file << '|';
    for (const std::string& cell : cells) file << ' ' << cell << " |";
    file << '\n';
  }
  std::string heading_, how_;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace kavolt::bench
