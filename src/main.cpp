#include "flow/program.hpp"

int main() { return kavolt::runProgram(); }
