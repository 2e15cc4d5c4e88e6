// SPDX-License-Identifier: GPL-3.0-or-later
// The least a program can do to echo keys in a terminal: raw mode, one
// read, one write. The yardstick for the program's keystroke-to-echo time.
// Backspace (DEL) takes the last character back; Ctrl+D ends.

#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1 && key != '\x04') {
    if (key == '\x7f') {
      if (write(STDOUT_FILENO, "\b \b", 3) != 3) break;
    } else if (write(STDOUT_FILENO, &key, 1) != 1) {
      break;
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
