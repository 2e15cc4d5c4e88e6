#pragma once
// The exit statuses of the command line's own actions.

namespace kavolt {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // an input that cannot be read or used
inline constexpr int ExitUsage = 2;    // a command line that is not right

}  // namespace kavolt
