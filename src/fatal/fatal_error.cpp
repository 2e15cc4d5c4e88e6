// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal/fatal_error.hpp"

#include <cstdio>
#include <string_view>

namespace kavolt {

const char* errorText(ErrorCode code) noexcept {
  switch (code) {
    case ErrorCode::IllegalFunctionCall: return "Illegal function call";
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::OutOfStringSpace: return "Out of string space";
    case ErrorCode::DeviceTimeout: return "Device timeout";
    case ErrorCode::DeviceFault: return "Device fault";
    case ErrorCode::OutOfPaper: return "Out of paper";
    case ErrorCode::BadFileNameOrNumber: return "Bad file name or number";
    case ErrorCode::BadFileMode: return "Bad file mode";
    case ErrorCode::FileAlreadyOpen: return "File already open";
    case ErrorCode::DeviceIoError: return "Device I/O error";
    case ErrorCode::DiskFull: return "Disk full";
    case ErrorCode::InputPastEnd: return "Input past end";
    case ErrorCode::BadRecordNumber: return "Bad record number";
    case ErrorCode::BadFileName: return "Bad file name";
    case ErrorCode::TooManyFiles: return "Too many files";
    case ErrorCode::DeviceUnavailable: return "Device unavailable";
    case ErrorCode::PermissionDenied: return "Permission denied";
    case ErrorCode::DiskNotReady: return "Disk not ready";
    case ErrorCode::DiskMediaError: return "Disk-media error";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::PathNotFound: return "Path not found";
  }
  return "Unprintable error";
}

std::string errorMessage(ErrorCode code) { return errorText(code); }

LocationText FatalError::locationText() const noexcept {
  // FNV-1a of the file's base name: stable across build directories.
  std::string_view file = where_.fileName;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
  LocationText text{};
  std::snprintf(text.characters, sizeof text.characters, "%04X:%04X",
                static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFF), static_cast<unsigned>(where_.line & 0xFFFF));
  return text;
}

void fatalError(ErrorCode code, SourcePlace where) { throw FatalError(code, where); }

}  // namespace kavolt
