// SPDX-License-Identifier: GPL-3.0-or-later
// A program that only prints one line: the yardstick for the program's
// time from start to its first complete screen.

#include <cstdio>

int main() {
  std::puts("kavolt");
  return 0;
}
