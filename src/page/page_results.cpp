// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows of an image it offers: its checksums, as the program
// says them, so that the file and a burned chip can be compared by eye.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "command/image_input.hpp"
#include "image/image_checksums.hpp"

extern "C" {

// The checksums of the image in the file `path` (raw, Intel HEX or
// S-records) as "checksum 3A5F, CRC-32 1C291CA3"; "" for a file that holds
// no image.
EMSCRIPTEN_KEEPALIVE const char* kavolt_image_checksums(const char* path) {
  static std::string text;
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    std::fclose(file);
  }
  const kavolt::ImageInput input = kavolt::readImageInput(bytes);
  text = input.image ? kavolt::checksumText(*input.image) : "";
  return text.c_str();
}

}  // extern "C"
