// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entering one of the page's folders in the in-memory file system of one
// program instance, made on first use.

#include <sys/stat.h>
#include <unistd.h>

#include "console/web/page_boundary.hpp"

namespace kavolt {

inline void enterFolder(const char* folder) {
  ::mkdir(folder, 0777);
  ::chdir(folder);
}

// Where a run writes its image; the page offers what it finds there.
inline void enterImageFolder() { enterFolder(PageImageFolder); }

}  // namespace kavolt
