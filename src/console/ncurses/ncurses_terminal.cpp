// The terminal backend. What the terminal and ncurses 6.4 do that matters:
//
// - initscr/newterm queue the switch to the alternate screen (smcup) and
//   endwin switches back and moves the cursor to the bottom row. The
//   program is to leave its last screen behind, so it switches back at once
//   and never calls endwin; it restores the modes itself.
// - tputs writes through stdio, not ncurses' own buffer: mixing the two
//   needs a flush, and curs_set keeps order with the buffer.
// - The escape delay is 1000 ms unless set after newterm.
// - Ctrl+End has no standard key code: xterm-like terminfo entries name it
//   kEND5, which ncurses gives a code at run time; others need the
//   sequence bound by hand (define_key).
// - Curses numbers colours as ANSI does (1 red, 4 blue), the PC the other
//   way round; 8-colour terminals show bright foregrounds through bold, and
//   need all 64 colour pairs, pair 0 included.
// - get_wch, in a locale of one-byte characters, takes a byte it cannot
//   decode for the start of a longer character and swallows what follows.
// - A terminal that hangs up looks to ncurses like a key that never comes,
//   returned at once, again and again.

#include "console/ncurses/ncurses_terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>
#include <type_traits>

#include "console/cp437.hpp"
#include "fatal/fatal_error.hpp"
#include "console/ncurses/terminal_keys.hpp"

// curses comes last: its macros (clear, move, erase, timeout, ...) would
// otherwise rewrite names in our own headers.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

namespace kavolt {
namespace {

// ncurses waits this long after an Esc for the rest of a key's escape
// sequence (1000 ms unless told). Sequences arrive in one piece from any
// terminal in practice, and a lone Esc must reach the line editor at once.
constexpr int EscapeDelayMs = 25;

// --- Restoring the terminal from a signal handler -------------------------
//
// ncurses' own SIGINT and SIGTERM handlers call endwin(), which is not safe
// in a signal handler (and would switch screens and move the cursor). Ours
// only write bytes prepared in advance and reset the modes saved at start.
// A signal handler can reach nothing but static data, so this one record is
// the exception to "no globals": it is filled while a NcursesTerminal exists.
struct EmergencyRestore {
  volatile sig_atomic_t active = 0;
  int inputFd = STDIN_FILENO;
  int outputFd = STDOUT_FILENO;
  termios inputModes{};
  termios outputModes{};
  bool outputModesSaved = false;
  char bytes[256] = {};
  std::size_t length = 0;
};
EmergencyRestore emergency;

// Signals from outside, and those of a crash: either way the user gets
// the terminal back as it was.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone: nothing more can be done
    }
  }
}

void restoreTerminalModes() {
  tcsetattr(emergency.inputFd, TCSANOW, &emergency.inputModes);
  if (emergency.outputModesSaved) tcsetattr(emergency.outputFd, TCSANOW, &emergency.outputModes);
}

extern "C" void restoreTerminalAndEnd(int signal) {
  const int savedErrno = errno;
  if (emergency.active) {
    emergency.active = 0;
    writeAll(emergency.outputFd, emergency.bytes, emergency.length);
    restoreTerminalModes();
  }
  // SA_RESETHAND has put back the default action and SA_NODEFER lets the
  // signal through at once: the process ends as killed by it.
  raise(signal);
  errno = savedErrno;
}

// tputs hands its bytes to a callback without context: where they go.
std::FILE* putTo = stdout;
extern "C" int putToTerminal(int c) { return std::fputc(c, putTo); }

// --- Colours -----------------------------------------------------------------

// curses numbers colours as ANSI does (1 red, 4 blue); the PC swaps bits 0
// and 2 (1 blue, 4 red). Bit 3, bright, means the same in both.
short cursesColour(int pc) {
  const int low = pc & 7;
  return static_cast<short>((pc & 8) | ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2));
}

enum class Palette {
  Sixteen,  // foregrounds 8 to 15 are colours of their own
  Eight,    // foregrounds 8 to 15 are 0 to 7 in bold (brown is dark yellow)
  None,     // monochrome: bright foregrounds in bold, nothing else
};

// Pairs are numbered by combination, foreground * 8 + background, except
// that the screen's own colours (those it was last cleared in, see
// pairZeroCombination) and black on black trade places. Pair 0 cannot be defined like the others, and with 8
// colours all 64 pairs are needed, so the screen's colours take pair 0
// (assume_default_colors makes it that). It is also what ncurses returns
// to after every frame: colours in pair 0 cost no bytes between frames.
constexpr int StartCombination = 7 * 8 + 0;  // light grey on black, the start and the end
short pairNumber(int combination, int screenCombination) {
  if (combination == screenCombination) return 0;
  if (combination == 0) return static_cast<short>(screenCombination);
  return static_cast<short>(combination);
}

// --- Terminfo ------------------------------------------------------------------

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  int inputFd = STDIN_FILENO;
  std::FILE* inputStream = stdin;
  std::FILE* outputStream = stdout;
  Palette palette = Palette::None;
  int screenCombination = StartCombination;  // the colours of pair 0
  bool multibyte = false;             // the locale has characters of more than one byte (UTF-8)
  std::array<wchar_t, 256> glyphs{};  // what each PC code is drawn as
  FunctionKeyTable functionKeys;
  std::deque<Key> pending;            // keys typed while the window was too small
  Screen shown;                       // the model last presented
  bool haveShown = false;
  Screen drawn;                       // the model that stdscr holds, if drawnValid
  bool drawnValid = false;
  bool cursorShown = true;            // the terminal's cursor, as last set
  bool gone = false;                  // the terminal has hung up
  int emptyWakeups = 0;
  bool readable = false;              // the last wait ended with input to read
  struct sigaction previousActions[std::size(EndingSignals)] = {};
  bool installed[std::size(EndingSignals)] = {};
  struct sigaction previousStop = {};
  sigset_t previousMask{};  // the signal mask we were started with
  sigset_t waitMask{};      // the same with SIGWINCH let through: while we sleep for input
  Duration skipped{0};      // time jumped over once the terminal has gone

  void installSignalHandlers();
  void removeSignalHandlers();
  void setUpColours();
  int combinationOf(const Attribute& colours) const;
  void defineCombination(int combination);
  void adoptScreenColours(int combination);
  int pairZeroCombination() const;
  void setUpGlyphs();
  void setUpKeys();
  void prepareRestoreBytes();

  void draw(bool full);
  void drawNotice();
  void waitForRoom();
  cchar_t cellOf(const Cell& cell) const;
  bool fits() const { return LINES >= ScreenRows && COLS >= ScreenColumns; }
  void setCursorVisible(bool visible);

  // One read from the terminal: a key, a refusal or nothing (yet).
  enum class Read { Key, Nothing, Resized };
  Read readOnce(Key& key);
  // Sleeps until input arrives or `milliseconds` pass (-1: no limit).
  void awaitInput(int milliseconds);
  void markGone();
  void resized();
};

void NcursesTerminal::State::installSignalHandlers() {
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    struct sigaction current {};
    sigaction(EndingSignals[i], nullptr, &current);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    installed[i] = sigaction(EndingSignals[i], &action, &previousActions[i]) == 0;
  }
  // ncurses' SIGTSTP handler would call endwin() and, on return, switch to
  // the alternate screen; raw mode already turns Ctrl+Z into a plain key.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTSTP, &ignore, &previousStop);
  // ncurses' SIGWINCH handler only raises a flag for its next read to look
  // at. A resize that came after that look and before our sleep would not
  // end the sleep: the notice would stay until the next key. So SIGWINCH
  // is blocked, and let through only inside the sleep itself (ppoll).
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  sigprocmask(SIG_BLOCK, &resize, &previousMask);
  waitMask = previousMask;
  sigdelset(&waitMask, SIGWINCH);
}

void NcursesTerminal::State::removeSignalHandlers() {
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
    if (installed[i]) sigaction(EndingSignals[i], &previousActions[i], nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

void NcursesTerminal::State::setUpColours() {
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 128) palette = Palette::Sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 64) palette = Palette::Eight;
  else return;
  const int foregrounds = palette == Palette::Sixteen ? 16 : 8;
  for (int combination = 0; combination < foregrounds * 8; ++combination) defineCombination(combination);
}

int NcursesTerminal::State::combinationOf(const Attribute& colours) const {
  switch (palette) {
    case Palette::Sixteen: return (colours.foreground & 15) * 8 + (colours.background & 7);
    case Palette::Eight: return (colours.foreground & 7) * 8 + (colours.background & 7);
    case Palette::None: break;
  }
  return -1;
}

void NcursesTerminal::State::defineCombination(int combination) {
  const short foreground = cursesColour(combination / 8);
  const short background = cursesColour(combination % 8);
  if (const short pair = pairNumber(combination, screenCombination); pair == 0)
    assume_default_colors(foreground, background);
  else
    init_pair(pair, foreground, background);
}

int NcursesTerminal::State::pairZeroCombination() const {
  // Pair 0 is also the blank that clears the terminal. In a window of
  // exactly 80 x 25 it takes the colours the screen was last cleared in
  // (the bottom-right cell shows them, as nothing but a clear writes
  // there); in a larger one the terminal beyond the screen shows light grey
  // on black, as at the start. (A blank of another pair would not do:
  // ncurses loses track of the colours after clearing with one.)
  if (COLS != ScreenColumns || LINES != ScreenRows) return StartCombination;
  return combinationOf(shown.at(ScreenRows, ScreenColumns).attribute);
}

void NcursesTerminal::State::adoptScreenColours(int combination) {
  // Three pairs change: 0 takes the new colours, the old colours get their
  // own number back, and black on black moves to the new colours' number.
  const int previous = screenCombination;
  screenCombination = combination;
  defineCombination(combination);
  defineCombination(previous);
  defineCombination(0);
}

void NcursesTerminal::State::setUpGlyphs() {
  // A glyph is drawn when the locale can encode it and it takes one cell;
  // otherwise (a terminal without UTF-8, say) an ASCII look-alike stands in.
  for (int code = 0; code < 256; ++code) {
    const auto glyph = static_cast<wchar_t>(cp437Glyph(static_cast<std::uint8_t>(code)));
    char encoded[MB_LEN_MAX];
    std::mbstate_t state{};
    const bool encodable = std::wcrtomb(encoded, glyph, &state) != static_cast<std::size_t>(-1);
    const bool oneCell = wcwidth(glyph) == 1;
    glyphs[code] = encodable && oneCell ? glyph : static_cast<wchar_t>(cp437AsciiStandIn(static_cast<std::uint8_t>(code)));
  }
}

void NcursesTerminal::State::setUpKeys() {
  keypad(stdscr, TRUE);
  // Modified keys that terminfo names as extended capabilities (kEND5 is
  // Ctrl+End): ncurses gives each a code of its own, known only at run time.
  for (const auto& name : extendedKeyNames()) {
    const std::string sequence = capability(name.capability);
    if (sequence.empty()) continue;
    if (const int code = key_defined(sequence.c_str()); code > 0) functionKeys.bind(code, name.key);
  }
  // Sequences terminals send beyond their terminfo entry: bind each that
  // ncurses does not know to a free code.
  int freeCode = KEY_MAX + 1;
  for (const auto& sequence : extraKeySequences()) {
    const std::string bytes(sequence.bytes);
    const int known = key_defined(bytes.c_str());
    if (known > 0) {
      if (functionKeys.read(known).kind != KeyReading::Kind::Deliver) functionKeys.bind(known, sequence.key);
      continue;
    }
    if (known < 0) continue;  // a prefix of, or prefixed by, another key's sequence
    for (char* bound = keybound(freeCode, 0); bound != nullptr; bound = keybound(++freeCode, 0)) std::free(bound);
    if (define_key(bytes.c_str(), freeCode) == OK) functionKeys.bind(freeCode++, sequence.key);
  }
}

void NcursesTerminal::State::prepareRestoreBytes() {
  // CAN first: it abandons an escape sequence that a signal interrupted
  // half-way. Then attributes off, the cursor shown, the keypad back in the
  // mode it was in.
  std::string bytes = "\x18";
  bytes += capability("sgr0");
  bytes += capability("cnorm");
  bytes += capability("rmkx");
  const std::size_t length = std::min(bytes.size(), sizeof emergency.bytes);
  std::memcpy(emergency.bytes, bytes.data(), length);
  emergency.length = length;
}

cchar_t NcursesTerminal::State::cellOf(const Cell& cell) const {
  const Attribute& colours = cell.attribute;
  attr_t attributes = colours.blink ? A_BLINK : A_NORMAL;
  short pair = 0;
  switch (palette) {
    case Palette::Sixteen:
      pair = pairNumber(combinationOf(colours), screenCombination);
      break;
    case Palette::Eight:
      pair = pairNumber(combinationOf(colours), screenCombination);
      if (colours.foreground & 8) attributes |= A_BOLD;
      break;
    case Palette::None:
      if (colours.foreground & 8) attributes |= A_BOLD;
      break;
  }
  const wchar_t text[2] = {glyphs[cell.character], L'\0'};
  cchar_t result{};
  setcchar(&result, text, attributes, pair, nullptr);
  return result;
}

void NcursesTerminal::State::setCursorVisible(bool visible) {
  // curs_set() writes at once, in order with ncurses' own output.
  if (visible == cursorShown) return;
  curs_set(visible ? 1 : 0);
  cursorShown = visible;
}

static_assert(std::has_unique_object_representations_v<Cell>, "rows of cells are compared as memory");

void NcursesTerminal::State::draw(bool full) {
  if (!fits()) {
    drawNotice();
    waitForRoom();
    full = true;
    if (gone) return;
  }
  // A screen cleared in new colours is sent whole: a clear of the terminal
  // in those colours, then its text.
  if (palette != Palette::None) {
    if (const int combination = pairZeroCombination(); combination != screenCombination) {
      adoptScreenColours(combination);
      full = true;
    }
  }
  if (full) {
    // After a resize or the notice nothing on the terminal can be trusted:
    // blank it all (also beyond 80 x 25) and send every cell again.
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  std::array<cchar_t, ScreenColumns> row;
  for (int r = 1; r <= ScreenRows; ++r) {
    // A key's echo changes a cell or two: only the cells that differ from
    // the frame before go through ncurses again, which keeps the time from
    // key to echo short.
    const auto& cells = shown.cells[r - 1];
    int first = 0;
    int last = ScreenColumns - 1;
    if (!full && drawnValid) {
      const auto& before = drawn.cells[r - 1];
      if (std::memcmp(cells.data(), before.data(), sizeof cells) == 0) continue;
      while (first <= last && cells[first] == before[first]) ++first;
      while (last >= first && cells[last] == before[last]) --last;
      if (first > last) continue;
    }
    for (int c = first; c <= last; ++c) row[c] = cellOf(cells[c]);
    // Unlike add_wch this neither moves the cursor nor wraps, so the
    // bottom-right cell is written like any other.
    mvwadd_wchnstr(stdscr, r - 1, first, row.data() + first, last - first + 1);
  }
  // Column 81 (a line break owed) shows the cursor in column 80.
  wmove(stdscr, shown.cursorRow - 1, std::min(shown.cursorColumn, ScreenColumns) - 1);
  drawn = shown;
  drawnValid = true;
  // The frame goes out in one refresh, with the cursor hidden while it is
  // drawn: hidden before, shown (if at all) after.
  if (!shown.cursorVisible) setCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
  if (shown.cursorVisible) setCursorVisible(true);
}

void NcursesTerminal::State::drawNotice() {
  drawnValid = false;
  // The notice comes in the colours of the start.
  if (palette != Palette::None && screenCombination != StartCombination) adoptScreenColours(StartCombination);
  werase(stdscr);
  clearok(curscr, TRUE);
  const std::string notice = "Maak het venster minstens 80 x 25 groot (nu " + std::to_string(COLS) + " x " +
                             std::to_string(LINES) + ").";
  // waddnstr wraps at the window's edge and stops at its end.
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), static_cast<int>(notice.size()));
  wmove(stdscr, 0, 0);
  setCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::State::waitForRoom() {
  // The program waits here until the window is large enough. Keys typed
  // meanwhile are kept for later, in order.
  while (!fits() && !gone) {
    Key key;
    switch (readOnce(key)) {
      case Read::Key: pending.push_back(key); break;
      case Read::Resized: if (!fits()) drawNotice(); break;
      case Read::Nothing: awaitInput(-1); break;
    }
  }
}

NcursesTerminal::State::Read NcursesTerminal::State::readOnce(Key& key) {
  // Right after a wait that found input, ncurses may read at once; else it
  // must first look whether there is any (one more system call before the
  // echo of a key).
  const bool expectingInput = readable;
  readable = false;
  wtimeout(stdscr, expectingInput ? -1 : 0);
  // Readable but empty, again and again, is an end of input.
  auto nothing = [&] {
    int unread = 0;
    if (expectingInput && ioctl(inputFd, FIONREAD, &unread) == 0 && unread == 0 && ++emptyWakeups > 3) markGone();
    return Read::Nothing;
  };
  KeyReading reading;
  if (multibyte) {
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR) return nothing();
    if (result == KEY_CODE_YES && value == KEY_RESIZE) return Read::Resized;
    reading = result == KEY_CODE_YES ? functionKeys.read(static_cast<int>(value))
                                     : readTypedCharacter(static_cast<char32_t>(value));
  } else {
    // In a one-byte locale get_wch would take a byte the locale cannot
    // decode for the start of a longer character and swallow the keys after
    // it; byte by byte, such a byte is only refused.
    const int result = wgetch(stdscr);
    if (result == ERR) return nothing();
    if (result == KEY_RESIZE) return Read::Resized;
    if (result >= KEY_MIN) {
      reading = functionKeys.read(result);
    } else if (const wint_t wide = btowc(result); wide != WEOF) {
      reading = readTypedCharacter(static_cast<char32_t>(wide));
    } else {
      reading = KeyReading{KeyReading::Kind::Refuse, {}};
    }
  }
  emptyWakeups = 0;
  switch (reading.kind) {
    case KeyReading::Kind::Deliver:
      key = reading.key;
      return Read::Key;
    case KeyReading::Kind::Refuse:
      beep();  // a character the PC set lacks
      return Read::Nothing;
    case KeyReading::Kind::Ignore:
      return Read::Nothing;
  }
  return Read::Nothing;
}

void NcursesTerminal::State::awaitInput(int milliseconds) {
  // We wait ourselves rather than inside ncurses, which cannot tell "no key
  // yet" from "the terminal hung up", and would spin on the latter.
  pollfd input{inputFd, POLLIN, 0};
  const timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  const int ready = ppoll(&input, 1, milliseconds < 0 ? nullptr : &limit, &waitMask);
  if (ready < 0) {
    if (errno != EINTR) markGone();  // EINTR: a signal such as SIGWINCH; look again
    return;
  }
  if (ready == 0) return;
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return markGone();
  readable = true;
}

void NcursesTerminal::State::markGone() { gone = true; }

void NcursesTerminal::State::resized() {
  if (haveShown) draw(true);
}

NcursesTerminal::NcursesTerminal(int inputFd, int outputFd) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.inputFd = inputFd;
  // ncurses reads and writes through stdio streams of its own.
  s.inputStream = inputFd == STDIN_FILENO ? stdin : fdopen(dup(inputFd), "r");
  s.outputStream = outputFd == STDOUT_FILENO ? stdout : fdopen(dup(outputFd), "w");
  // Only the character type follows the user's locale: it decides UTF-8
  // input and output. Numbers are read and written by the program's own
  // rules, never by a locale's decimal comma.
  std::setlocale(LC_CTYPE, "");
  s.multibyte = MB_CUR_MAX > 1;

  emergency.inputFd = inputFd;
  emergency.outputFd = outputFd;
  tcgetattr(inputFd, &emergency.inputModes);
  emergency.outputModesSaved = tcgetattr(outputFd, &emergency.outputModes) == 0;

  // Before newterm: ncurses leaves handlers that are already set alone.
  s.installSignalHandlers();

  // The size comes from the terminal itself, even when LINES and COLUMNS
  // are set in the environment: those go stale on the first resize.
  use_tioctl(TRUE);
  // Looking the terminal type up first: a newterm that fails leaks what it
  // had set up, and one without cursor addressing (dumb) would succeed and
  // garble every screen.
  int lookup = 0;
  if (s.inputStream != nullptr && s.outputStream != nullptr && setupterm(nullptr, outputFd, &lookup) == OK) {
    const bool addressable = !capability("cup").empty();
    del_curterm(set_curterm(nullptr));
    if (addressable) s.screen = newterm(nullptr, s.outputStream, s.inputStream);
  }
  if (s.screen == nullptr) {
    s.removeSignalHandlers();
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "kavolt: cannot drive a terminal of type \"%s\"\n", term ? term : "");
    std::exit(2);
  }
  raw();    // Ctrl+C, Ctrl+S and Ctrl+Z arrive as characters
  noecho();
  nonl();   // Enter arrives as 13, as on the PC
  intrflush(stdscr, FALSE);
  // ncurses would look for typed-ahead keys (two polls) before each frame
  // and cut the frame short if one waits: every frame goes out whole, and
  // the echo of a key comes sooner.
  typeahead(-1);
  set_escdelay(EscapeDelayMs);
  s.setUpColours();
  s.setUpGlyphs();
  s.setUpKeys();
  s.prepareRestoreBytes();
  emergency.active = 1;

  // newterm has queued the switch to the alternate screen (smcup); curs_set
  // sends it out. Switching straight back keeps the program on the normal
  // screen, so that its last screen stays there when it ends. (tputs writes
  // through stdio, hence the fflush.) The switch back restores the cursor as
  // it was saved by the switch, so it is hidden only after. endwin(), which
  // would switch once more and move the cursor to the bottom row, is never
  // called.
  curs_set(1);
  if (const std::string enter = capability("smcup"); !enter.empty())
    if (const std::string leave = capability("rmcup"); !leave.empty()) {
      putTo = s.outputStream;
      tputs(leave.c_str(), 1, putToTerminal);
      std::fflush(s.outputStream);
    }
  s.setCursorVisible(false);
}

NcursesTerminal::~NcursesTerminal() {
  State& s = *state_;
  emergency.active = 0;
  if (!s.gone) {
    doupdate();
    // The same bytes as after a signal, less the CAN: nothing was cut off.
    writeAll(emergency.outputFd, emergency.bytes + 1, emergency.length - 1);
  }
  restoreTerminalModes();
  s.removeSignalHandlers();
}

void NcursesTerminal::present(const Screen& screen) {
  State& s = *state_;
  s.shown = screen;
  s.haveShown = true;
  s.draw(false);
}

void NcursesTerminal::ringBell() { beep(); }

std::optional<Key> NcursesTerminal::nextKey(Duration timeout) {
  State& s = *state_;
  const Duration deadline = timeout == Forever ? Forever : now() + timeout;
  for (;;) {
    if (!s.pending.empty()) {
      const Key key = s.pending.front();
      s.pending.pop_front();
      return key;
    }
    if (s.gone) {
      if (timeout == Forever) fatalError(ErrorCode::DeviceIoError);
      // No key can come and nobody sees the screen: the wait is over at
      // once, the clock jumps over it (as at the end of a plan file).
      if (const Duration left = deadline - now(); left > Duration::zero()) s.skipped += left;
      return std::nullopt;
    }
    Key key;
    switch (s.readOnce(key)) {
      case State::Read::Key: return key;
      case State::Read::Resized: s.resized(); continue;
      case State::Read::Nothing: break;
    }
    if (timeout == Forever) {
      s.awaitInput(-1);
      continue;
    }
    const Duration left = deadline - now();
    if (left <= Duration::zero()) return std::nullopt;
    s.awaitInput(static_cast<int>(std::min<Duration::rep>(left.count(), INT_MAX)));
  }
}

Terminal::Duration NcursesTerminal::now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch()) + state_->skipped;
}

}  // namespace kavolt
