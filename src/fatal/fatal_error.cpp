// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal/fatal_error.hpp"

#include <cstdio>
#include <string_view>

namespace kavolt {

namespace {

// Each code with the text the report shows for it, word for word as the
// users of the old program know it, and the exit status of a run that ends
// with it: a failed run, whatever the failure.
constexpr ErrorCodeRow Table[] = {
    {ErrorCode::IllegalFunctionCall, "Illegal function call", ExitFailure},
    {ErrorCode::Overflow, "Overflow", ExitFailure},
    {ErrorCode::OutOfMemory, "Out of memory", ExitFailure},
    {ErrorCode::DivisionByZero, "Division by zero", ExitFailure},
    {ErrorCode::TypeMismatch, "Type mismatch", ExitFailure},
    {ErrorCode::OutOfStringSpace, "Out of string space", ExitFailure},
    {ErrorCode::DeviceTimeout, "Device timeout", ExitFailure},
    {ErrorCode::DeviceFault, "Device fault", ExitFailure},
    {ErrorCode::OutOfPaper, "Out of paper", ExitFailure},
    {ErrorCode::BadFileNameOrNumber, "Bad file name or number", ExitFailure},
    {ErrorCode::BadFileMode, "Bad file mode", ExitFailure},
    {ErrorCode::FileAlreadyOpen, "File already open", ExitFailure},
    {ErrorCode::DeviceIoError, "Device I/O error", ExitFailure},
    {ErrorCode::DiskFull, "Disk full", ExitFailure},
    {ErrorCode::InputPastEnd, "Input past end", ExitFailure},
    {ErrorCode::BadRecordNumber, "Bad record number", ExitFailure},
    {ErrorCode::BadFileName, "Bad file name", ExitFailure},
    {ErrorCode::TooManyFiles, "Too many files", ExitFailure},
    {ErrorCode::DeviceUnavailable, "Device unavailable", ExitFailure},
    {ErrorCode::PermissionDenied, "Permission denied", ExitFailure},
    {ErrorCode::DiskNotReady, "Disk not ready", ExitFailure},
    {ErrorCode::DiskMediaError, "Disk-media error", ExitFailure},
    {ErrorCode::PathFileAccessError, "Path/File access error", ExitFailure},
    {ErrorCode::PathNotFound, "Path not found", ExitFailure},
};

}  // namespace

std::span<const ErrorCodeRow> errorCodes() noexcept { return Table; }

// A plain search from the top of the table. The pointer refers to the constant table itself, so it
// stays valid for the whole run and nobody frees it. A number cast to ErrorCode without a row,
// such as 1, gives null, which callers have to check.
const ErrorCodeRow* errorCodeRow(ErrorCode code) noexcept {
  for (const ErrorCodeRow& row : Table)
    if (row.code == code) return &row;
  return nullptr;
}

const char* errorText(ErrorCode code) noexcept {
  const ErrorCodeRow* row = errorCodeRow(code);
  return row != nullptr ? row->text : "Unprintable error";
}

// A code without a row still counts as a failed run, so an unknown error can't end with the status
// of success.
int exitStatusOf(ErrorCode code) noexcept {
  const ErrorCodeRow* row = errorCodeRow(code);
  return row != nullptr ? row->exitStatus : ExitFailure;
}

LocationText FatalError::locationText() const noexcept {
  // FNV-1a of the file's base name: stable across build directories.
  std::string_view file = where_.fileName;
  // "src/flow/a.cpp" becomes "a.cpp"; a name without a slash stays whole. Files of the same name
  // in different folders therefore share the first half of the location.
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;
  // The product wraps modulo 2^32, as the hash requires. Reading the bytes as unsigned keeps those
  // above 127 from being sign-extended before the XOR.
  for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
  LocationText text{};
  std::snprintf(text.characters, sizeof text.characters, "%04X:%04X",
                static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFF), static_cast<unsigned>(where_.line & 0xFFFF));
  return text;
}

// The default place is taken where the call is written, so a helper that fails on behalf of its
// caller must pass the caller's place along, or the report names the helper's line.
void fatalError(ErrorCode code, SourcePlace where) { throw FatalError(code, where); }

}  // namespace kavolt
