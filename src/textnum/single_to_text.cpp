#include "textnum/single_to_text.hpp"

#include <cmath>
#include <string>

namespace kavolt {

// Interim: whole numbers only, until the full 7-digit conversion lands.
Text singleToText(float value) {
  const long whole = std::lround(value);
  return (whole < 0 ? "-" : " ") + std::to_string(whole < 0 ? -whole : whole);
}

}  // namespace kavolt
