// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's terminal in a browser page. The page's script draws the
// cells it is handed, sounds the bell and queues the keys that the key
// table made of the keyboard's events; a wait for a key hands control back
// to the browser until a key comes or the time is up (with Asyncify the
// blocking call becomes an await, and the program keeps its shape).

#include "console/terminal.hpp"

namespace kavolt {

// The screen half: cells to the page's grid, the bell to Web Audio.
class WebScreenOutput final : public ScreenOutput {
 public:
  WebScreenOutput();
  void present(const Screen& screen) override;
  void ringBell() override;
};

// The key half: keys from the page's queue, time from performance.now().
class WebKeyInput final : public KeyInput {
 public:
  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override;
  // The page lets a tap on the grid be that key, and says so.
  void expectAnyKey(bool any) override;
};

class WebTerminal final : public Terminal {
 public:
  std::optional<Key> nextKey(Duration timeout) override { return keys_.nextKey(timeout); }
  Duration now() override { return keys_.now(); }
  void expectAnyKey(bool any) override { keys_.expectAnyKey(any); }
  void present(const Screen& screen) override { screens_.present(screen); }
  void ringBell() override { screens_.ringBell(); }

 private:
  WebKeyInput keys_;
  WebScreenOutput screens_;
};

// What the page's key handler asks of the key table, packed in one number
// so that no memory passes between the two: WebKeyIgnored, WebKeyRefused
// (beep), otherwise character + 256 * scan code.
int packedDomKeyReading(const char* key, const char* code, int modifierBits);

}  // namespace kavolt
