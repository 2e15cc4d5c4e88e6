#include "command/standard_streams.hpp"

int main() { return kavolt::runOnStandardStreams(); }
