#pragma once
// The page's folders in the in-memory file system of one program instance.

#include <sys/stat.h>
#include <unistd.h>

namespace kavolt {

// Where a run writes its image, as on a PC into the current directory; the
// page offers what it finds there.
inline constexpr const char* ImageFolder = "/image";

inline void enterImageFolder() {
  ::mkdir(ImageFolder, 0777);
  ::chdir(ImageFolder);
}

}  // namespace kavolt
