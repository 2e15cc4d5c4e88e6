#include <cstdio>
#include <new>

#include "command/run_command.hpp"
#include "fatal/exit_status.hpp"

int main(int argc, char** argv) {
  try {
    return kavolt::runCommand(argc, argv);
  } catch (const std::bad_alloc&) {
    // Not even the console could be set up; a run that got that far has
    // shown its own report.
    std::fputs("kavolt: out of memory\n", stderr);
    return kavolt::ExitFailure;
  }
}
