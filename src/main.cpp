#include <cstdio>
#include <new>

#include "command/standard_streams.hpp"

int main() {
  try {
    return kavolt::runOnStandardStreams();
  } catch (const std::bad_alloc&) {
    // Not even the console could be set up; a run that got that far has
    // shown its own report.
    std::fputs("kavolt: out of memory\n", stderr);
    return 1;
  }
}
