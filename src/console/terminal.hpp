#pragma once
// What the console needs of a terminal. The console model decides every
// cell; a terminal only draws the model and reports keys and time. The
// ncurses backend is one, the tests' scripted terminal another.

#include <chrono>
#include <optional>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace kavolt {

class Terminal {
 public:
  using Duration = std::chrono::milliseconds;
  static constexpr Duration Forever = Duration::max();

  virtual ~Terminal() = default;

  // Bring the terminal up to date with the model, in one write.
  virtual void present(const Screen& screen) = 0;
  // Sound the bell once.
  virtual void ringBell() = 0;
  // The next key typed, waiting at most `timeout` (zero: do not wait,
  // Forever: wait until a key comes). std::nullopt when none came in time.
  virtual std::optional<Key> nextKey(Duration timeout) = 0;
  // A monotonic clock; scripted terminals run a virtual one.
  virtual Duration now() = 0;
};

}  // namespace kavolt
