// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh directory for one test run of the program, removed with all its
// contents at the end of the test.

#include <filesystem>

namespace kavolt::testing {

class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kavolt::testing
