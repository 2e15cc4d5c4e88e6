// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a run fails: an exception that carries the error code and the
// place of the failing call. It unwinds to runProgram, which shows the report;
// open files close on the way by RAII. Making one, and reading its message
// and location, takes no memory: the report must work when memory is what
// ran out.

#include <cstdint>
#include <exception>
#include <span>
#include <string>

#include "fatal/exit_status.hpp"
#include "fatal/source_place.hpp"

namespace kavolt {

enum class ErrorCode : std::uint8_t {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  OutOfStringSpace = 14,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNameOrNumber = 52,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  BadRecordNumber = 63,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// A code's row of the program's one table of them: the text the report
// shows ("Overflow"), and the exit status of a run that ends with it.
struct ErrorCodeRow {
  ErrorCode code;
  const char* text;
  int exitStatus;
};

// Every row, in the order of the codes.
std::span<const ErrorCodeRow> errorCodes() noexcept;
// The code's row; none for a number that is no code of the table.
const ErrorCodeRow* errorCodeRow(ErrorCode code) noexcept;

// The message the report shows for a code, e.g. "Overflow": a constant
// text ("Unprintable error" for no code of the table).
const char* errorText(ErrorCode code) noexcept;
// The exit status of a run that ends with the code.
int exitStatusOf(ErrorCode code) noexcept;

// The report's location as text: nine characters and a terminating zero.
struct LocationText {
  char characters[10];
};

class FatalError : public std::exception {
 public:
  FatalError(ErrorCode code, SourcePlace where) noexcept : code_(code), where_(where) {}
  ErrorCode code() const { return code_; }
  const SourcePlace& where() const { return where_; }
  const char* what() const noexcept override { return errorText(code_); }
  // The report's location: four hex digits, ':', four hex digits. The first
  // half names the source file, the second the line of the failing call.
  LocationText locationText() const noexcept;
  std::string location() const { return locationText().characters; }

 private:
  ErrorCode code_;
  SourcePlace where_;
};

// Ends the run with the report for `code`; never returns.
[[noreturn]] void fatalError(ErrorCode code,
                             SourcePlace where = SourcePlace::current());

// Ctrl+C at an input abandons the run; it unwinds like a fatal error but
// reports "*Break*" instead of a message.
struct BreakRequested {};
inline constexpr const char* BreakText = "*Break*";

// endProgram unwinds to runProgram with this, so that files close by RAII.
struct ProgramEnd {
  int exitStatus = ExitSuccess;
};

}  // namespace kavolt
