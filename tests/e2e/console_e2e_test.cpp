// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a real pseudo-terminal: what the user sees of the console
// (cells, colours, cursor), how keys from several kinds of terminal reach
// the line editor, and how the terminal is left behind on every way out.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "e2e/process_probe.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

const std::string Prompt = std::string(CallSignPrompt) + " ";
constexpr int PromptRow = CallSignRow;
constexpr int InputColumn = CallSignColumn;

class ConsoleE2e : public SessionInDirectory {
 protected:
  // Waits for the call-sign prompt with the cursor after it.
  static void awaitPrompt(TerminalSession& session, int row = PromptRow) {
    awaitScreen(session, callSignPromptOnRow(row));
  }
  // Waits until the prompt row shows `line` typed after the prompt.
  static bool awaitLine(TerminalSession& session, const std::string& line) {
    return session.waitForRow(PromptRow, callSignRowWith(line));
  }
  // The prompt with `line` typed after it and shown.
  static void typeAtThePrompt(TerminalSession& session, const std::string& line) {
    awaitPrompt(session);
    session.type(line);
    ASSERT_TRUE(awaitLine(session, line)) << session.dump();
  }
  // Waits for the whole refusal page: its last line and its colours down
  // to the bottom-right cell.
  static void awaitRefusalPage(TerminalSession& session) { awaitScreen(session, RefusalPage); }
};

TEST_F(ConsoleE2e, IntroductionAndPromptWithCursorInColumn54) {
  TerminalSession session(options());
  awaitPrompt(session);
  EXPECT_EQ(session.rowText(1), IntroductionLines[0]);
  EXPECT_EQ(session.rowText(2), IntroductionLines[1]);
  EXPECT_EQ(session.rowText(3), IntroductionLines[2]);
  EXPECT_EQ(session.rowText(4), "");
  // The prompt ends in one blank: it is part of the row, the cursor after it.
  EXPECT_EQ(session.rowCodes(PromptRow).substr(0, 54), Prompt + " ");
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << row;
  // Light grey on black everywhere, without blink.
  std::string expected;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 0; column < 80; ++column) expected += "70";
    expected += '\n';
  }
  EXPECT_EQ(session.dumpColors(), expected);
}

TEST_F(ConsoleE2e, RefusalPageInYellowOnRedThenClearedScreenAndStatusThree) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type("n0call\r");
  awaitRefusalPage(session);
  EXPECT_EQ(session.rowText(10), RefusalRows[0]);
  EXPECT_EQ(session.rowText(11), RefusalRows[1]);
  EXPECT_EQ(session.rowText(12), RefusalRows[2]);
  EXPECT_EQ(session.rowText(13), "");
  for (int row : {1, 9, 10, 13, 14, 25})
    for (int column : {1, 19, 40, 80}) {
      const SessionCell cell = session.cell(row, column);
      EXPECT_EQ(cell.foreground, 14) << row << ',' << column;
      EXPECT_EQ(cell.background, 4) << row << ',' << column;
      EXPECT_FALSE(cell.bold) << "256 colours need no bold for bright yellow";
    }
  EXPECT_FALSE(session.cursorVisible());
  EXPECT_EQ(session.bells(), 1);

  // A key ends the 10-second wait early.
  session.type("x");
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(3)) << describe(*status);
  EXPECT_EQ(session.bells(), 2);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << row;
  for (int row : {1, 12, 25})
    for (int column : {1, 80}) {
      EXPECT_EQ(session.cell(row, column).foreground, 7);
      EXPECT_EQ(session.cell(row, column).background, 0);
    }
  EXPECT_EQ(session.cursorRow(), 1);
  EXPECT_EQ(session.cursorColumn(), 1);
  expectTerminalRestored(session);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "N0CALL.BIN"));
}

TEST_F(ConsoleE2e, EightColourTerminalShowsBrightColoursThroughBold) {
  SessionOptions o = options();
  o.term = "xterm";
  TerminalSession session(o);
  awaitPrompt(session);
  EXPECT_FALSE(session.cell(1, 1).bold) << "light grey is no bright colour";
  EXPECT_EQ(session.cell(1, 1).foreground, 7);
  session.type("N0CALL\r");
  awaitRefusalPage(session);
  const SessionCell cell = session.cell(10, 20);
  EXPECT_TRUE(cell.bold);
  EXPECT_EQ(cell.foreground, 14);
  EXPECT_EQ(cell.background, 4);
  session.type("x");
  ASSERT_EQ(session.waitForExit(), exitedWith(3));
  EXPECT_FALSE(session.cell(1, 1).bold) << "the end's light grey is not bold";
  expectTerminalRestored(session);
}

// Each case types keys after the prompt and checks the line on the screen
// and the editing position (as the cursor's column).
struct EditingCase {
  const char* name;
  std::string keys;
  std::string line;
  int cursorColumn;
  friend void PrintTo(const EditingCase& c, std::ostream* out) { *out << c.name; }
};

class LineEditingE2e : public ConsoleE2e, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(LineEditingE2e, EditsTheLineOnTheScreen) {
  const EditingCase& c = GetParam();
  TerminalSession session(options());
  awaitPrompt(session);
  session.type(c.keys);
  EXPECT_TRUE(session.waitFor([&] {
    return session.rowText(PromptRow) + " " == Prompt + c.line + " " && session.cursorColumn() == c.cursorColumn;
  })) << session.dump();
  EXPECT_EQ(session.cursorRow(), PromptRow);
}

const std::string Esc(typed::Escape);
constexpr int At = InputColumn;  // column of the first typed character

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditingE2e,
    ::testing::Values(
        EditingCase{"Typing", "pa0xxx", "pa0xxx", At + 6},
        EditingCase{"EscErasesTheLine", "abcdef" + Esc + "gh", "gh", At + 2},
        EditingCase{"HomeThenOverwrite", "abc" + std::string(typed::Home) + "X", "Xbc", At + 1},
        EditingCase{"HomeInsert", "xyz" + std::string(typed::Home) + std::string(typed::Insert) + "12", "12xyz", At + 2},
        EditingCase{"BackspaceAsDel", "abc\x7f", "ab", At + 2},
        EditingCase{"BackspaceAsCtrlH", "abc\x08", "ab", At + 2},
        EditingCase{"BackspaceAtTheStartDeletesTheFirst", "abc" + std::string(typed::Home) + "\x7f", "bc", At},
        EditingCase{"InsertThenBackspace",
                    "xyz" + std::string(typed::Home) + std::string(typed::Insert) + "12\x7f", "1xyz", At + 1},
        EditingCase{"LeftRightDelete",
                    "abcd" + std::string(typed::Left) + std::string(typed::Left) + std::string(typed::Delete) +
                        std::string(typed::Right) + "Z",
                    "abdZ", At + 4},
        EditingCase{"CtrlEndCutsTheRest",
                    "abcdef" + std::string(typed::Home) + std::string(typed::Right) + std::string(typed::CtrlEnd),
                    "a", At + 1},
        EditingCase{"TabToTheNextStop", "ab\t|", "ab      |", At + 9},
        EditingCase{"EndAfterHome", "abc" + std::string(typed::Home) + std::string(typed::End) + "d", "abcd", At + 4},
        EditingCase{"RightAtTheEndTypesABlank", "ab" + std::string(typed::Right) + "c", "ab c", At + 4},
        // Other terminals' dialects of the same keys.
        EditingCase{"HomeApplicationMode", "abc\x1bOHX", "Xbc", At + 1},
        EditingCase{"HomeVt220", "abc\x1b[1~X", "Xbc", At + 1},
        EditingCase{"HomeRxvt", "abc\x1b[7~X", "Xbc", At + 1},
        EditingCase{"EndVt220", "abc\x1b[1~\x1b[4~d", "abcd", At + 4},
        EditingCase{"CursorKeysApplicationMode", "abc\x1bOD\x1bOD\x1bOCX", "abX", At + 3},
        EditingCase{"CtrlEndRxvt", "abcdef\x1b[1~\x1b[C\x1b[8^", "a", At + 1},
        // Keys the line has no use for change nothing.
        EditingCase{"UpDownAndF1ChangeNothing",
                    "ab" + std::string(typed::Up) + std::string(typed::Down) + std::string(typed::F1) + "\x1b[[A" + "c",
                    "abc", At + 3},
        // Characters of the PC set beyond ASCII, typed in UTF-8.
        EditingCase{"AccentedLettersAndPcGlyphs", "caf\xc3\xa9 \xc2\xb5\xe2\x96\x91", "caf\xc3\xa9 \xc2\xb5\xe2\x96\x91",
                    At + 7}),
    [](const ::testing::TestParamInfo<EditingCase>& param) { return std::string(param.param.name); });

// The same run on the kinds of terminal the program meets: each with the
// keys its keyboard sends and the colours it can show.
struct TerminalKind {
  const char* term;
  std::string home;
  std::string end;
  std::string ctrlEnd;  // empty: the terminal cannot send it
  bool boldForBright;
  friend void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << kind.term; }
};

class TerminalKindE2e : public ConsoleE2e, public ::testing::WithParamInterface<TerminalKind> {};

TEST_P(TerminalKindE2e, KeysColoursAndTheWayOut) {
  const TerminalKind& kind = GetParam();
  SessionOptions o = options();
  o.term = kind.term;
  TerminalSession session(o);
  awaitPrompt(session);
  session.type("abcdef" + kind.home + "X" + kind.end + "g");
  ASSERT_TRUE(awaitLine(session, "Xbcdefg")) << session.dump();
  if (!kind.ctrlEnd.empty()) {
    session.type(kind.home + std::string(typed::Right) + kind.ctrlEnd);
    ASSERT_TRUE(awaitLine(session, "X")) << session.dump();
  }
  session.type(std::string(typed::Escape) + "n0call\r");
  awaitRefusalPage(session);
  const SessionCell cell = session.cell(10, 20);
  EXPECT_EQ(cell.foreground, 14);
  EXPECT_EQ(cell.background, 4);
  EXPECT_EQ(cell.bold, kind.boldForBright);
  session.type("x");
  ASSERT_EQ(session.waitForExit(), exitedWith(3)) << session.dump();
  EXPECT_EQ(session.cell(1, 1).background, 0);
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalKindE2e,
    ::testing::Values(TerminalKind{"xterm-256color", "\x1bOH", "\x1bOF", "\x1b[1;5F", false},
                      TerminalKind{"xterm", "\x1b[H", "\x1b[F", "\x1b[1;5F", true},
                      TerminalKind{"tmux-256color", "\x1b[1~", "\x1b[4~", "\x1b[1;5F", false},
                      TerminalKind{"screen", "\x1b[1~", "\x1b[4~", "\x1b[1;5F", true},
                      TerminalKind{"linux", "\x1b[1~", "\x1b[4~", "", true},
                      TerminalKind{"rxvt-unicode-256color", "\x1b[7~", "\x1b[8~", "\x1b[8^", false}),
    [](const ::testing::TestParamInfo<TerminalKind>& param) {
      std::string name = param.param.term;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

TEST_F(ConsoleE2e, TerminalWithoutColoursShowsBrightTextInBold) {
  SessionOptions o = options();
  o.term = "vt100";
  TerminalSession session(o);
  awaitPrompt(session);
  session.type("n0call\r");
  // (A VT100 cannot hide its cursor; the page waits with it on row 15.)
  ASSERT_TRUE(session.waitFor([&] { return session.rowText(14) == RefusalSignature && session.cursorRow() == 15; }))
      << session.dump();
  EXPECT_TRUE(session.cell(10, 20).bold);
  EXPECT_EQ(session.cell(10, 20).background, 0);
  EXPECT_EQ(session.output().find("\x1b[4"), std::string::npos) << "no colour sequences";
  session.type("x");
  ASSERT_EQ(session.waitForExit(), exitedWith(3));
  expectTerminalRestored(session);
}

TEST_F(ConsoleE2e, PaddingOfTheRestoreBytesNeverShowsAsText) {
  // vt100's sgr0 ends in "$<2>", a pause for tputs: the bytes that give the
  // terminal back are written without it, at the end and after a signal.
  const struct {
    bool bySignal;
    const char* why;
  } cases[] = {
      {false, "the run ends by itself"},
      {true, "SIGTERM at the prompt"},
  };
  for (const auto& c : cases) {
    SessionOptions o = options();
    o.term = "vt100";
    TerminalSession session(o);
    awaitPrompt(session);
    session.type("abc");
    ASSERT_TRUE(awaitLine(session, "abc")) << c.why;
    if (c.bySignal) {
      session.sendSignal(SIGTERM);
      ASSERT_EQ(session.waitForExit(), killedBy(SIGTERM)) << c.why;
    } else {
      session.type(typed::CtrlC);
      ASSERT_TRUE(session.waitForRow(6, "Hit any key to return to system")) << c.why << "\n" << session.dump();
      ASSERT_EQ(session.typeUntilExit("x"), exitedWith(1)) << c.why;
    }
    EXPECT_EQ(session.output().find("$<"), std::string::npos) << c.why;
    EXPECT_EQ(session.dump().find("$<"), std::string::npos) << c.why << "\n" << session.dump();
    expectTerminalRestored(session);
  }
}

TEST_F(ConsoleE2e, TerminalThatCannotShowTheScreenIsReportedInOneLine) {
  const std::string advice =
      " kan ik niet besturen; start kavolt in een terminal van een bekend type (bijvoorbeeld TERM=xterm-256color)"
      " of geef het kanaalplan als bestand: kavolt < plan.txt\r\n";
  const struct {
    const char* term;
    std::string named;
    const char* why;
  } cases[] = {
      {"no-such-terminal", "een terminal van het type \"no-such-terminal\"", "terminfo does not know the type"},
      {"dumb", "een terminal van het type \"dumb\"", "known, but without cursor addressing"},
      {"", "een terminal zonder type (TERM is leeg)", "no type to look up at all"},
  };
  for (const auto& c : cases) {
    SessionOptions o = options();
    o.term = c.term;
    TerminalSession session(o);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status) << c.why;
    EXPECT_EQ(*status, exitedWith(2)) << c.why;
    EXPECT_EQ(session.output(), "kavolt: " + c.named + advice) << c.why;
    EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore())) << c.why;
  }
}

TEST_F(ConsoleE2e, RefusalPageEndsByItselfAfterTenSecondsAlsoWhenResized) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type("n0call\r");
  awaitRefusalPage(session);
  const auto shown = std::chrono::steady_clock::now();
  // A resize redraws the page and does not end the wait.
  const std::size_t before = session.output().size();
  session.resize(30, 100);
  ASSERT_TRUE(session.waitFor([&] { return session.output().find("Voor  mensen", before) != std::string::npos; }));
  // The redraw is complete once every cell has its colour: red on the 80 x
  // 25 screen, the terminal's own black beyond it.
  ASSERT_TRUE(session.waitFor([&] {
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= 100; ++column)
        if (session.cell(row, column).background != (row <= 25 && column <= 80 ? 4 : 0)) return false;
    return session.rowText(14) == RefusalSignature;
  })) << session.dump();
  EXPECT_TRUE(session.running());
  EXPECT_EQ(session.rowText(10), RefusalRows[0]);
  const auto status = session.waitForExit(30s);
  ASSERT_TRUE(status) << "the page stayed past its 10 seconds";
  EXPECT_EQ(*status, exitedWith(3));
  EXPECT_GE(std::chrono::steady_clock::now() - shown, 9s) << "ended before its time";
  EXPECT_EQ(session.rowText(10), "");
  expectTerminalRestored(session);
}

TEST_F(ConsoleE2e, TypedCharacterBecomesItsPcCode) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type("\xc3\xa9\xe2\x95\x94\xc3\x9f");  // é ╔ ß
  ASSERT_TRUE(session.waitFor([&] { return session.cursorColumn() == At + 3; })) << session.dump();
  EXPECT_EQ(session.cell(PromptRow, At).pcCode, 130);
  EXPECT_EQ(session.cell(PromptRow, At + 1).pcCode, 201);
  EXPECT_EQ(session.cell(PromptRow, At + 2).pcCode, 225);
}

TEST_F(ConsoleE2e, CharacterThePcLacksIsRefusedWithABeep) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type("a\xe2\x82\xac" "b");  // the euro sign lies outside the PC set
  ASSERT_TRUE(awaitLine(session, "ab")) << session.dump();
  EXPECT_EQ(session.cursorColumn(), At + 2);
  EXPECT_EQ(session.bells(), 1);
}

TEST_F(ConsoleE2e, LoneEscapeReachesTheLineEditor) {
  TerminalSession session(options());
  typeAtThePrompt(session, "abc");
  // Esc alone, nothing after it: only the end of the escape delay can tell
  // it from the start of a key's sequence.
  session.type(typed::Escape);
  EXPECT_TRUE(waitForScreen(session, CallSignScreen)) << session.dump();
}

TEST_F(ConsoleE2e, EscapeDelayFromTheEnvironmentJoinsAKeyWhoseBytesArriveApart) {
  // A Left whose Esc comes 40 ms before the rest, as over a slow link.
  const struct {
    const char* escapeDelay;  // nullptr: ESCDELAY unset
    std::string line;
    const char* why;
  } cases[] = {
      {"100", "abc", "the delay outlasts the gap: one key, Left"},
      {nullptr, "[D", "unset, 25 ms: the Esc erases the line, the rest is typed text"},
  };
  for (const auto& c : cases) {
    SessionOptions o = options();
    if (c.escapeDelay != nullptr) o.environment = {{"ESCDELAY", c.escapeDelay}};
    TerminalSession session(o);
    awaitPrompt(session);
    session.type("abc");
    ASSERT_TRUE(awaitLine(session, "abc")) << c.why;
    session.type(typed::Escape);
    std::this_thread::sleep_for(40ms);
    session.type(typed::Left.substr(1));
    EXPECT_TRUE(session.waitFor([&] { return session.cursorColumn() == At + 2; })) << c.why << "\n" << session.dump();
    session.settle();
    EXPECT_EQ(session.rowText(PromptRow), Prompt + c.line) << c.why;
    EXPECT_EQ(session.cursorColumn(), At + 2) << c.why;
  }
}

TEST_F(ConsoleE2e, RejectedLineAsksAgainBelowRedoFromStart) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type("ab,cd\r");
  awaitPrompt(session, 8);
  EXPECT_EQ(session.rowText(5), Prompt + "ab,cd");
  EXPECT_EQ(session.rowText(6), "");
  EXPECT_EQ(session.rowText(7), "Redo from start");
  EXPECT_EQ(session.rowText(9), "");
}

TEST_F(ConsoleE2e, CtrlCBreaksWithTheReportAndRestoresTheTerminal) {
  TerminalSession session(options());
  typeAtThePrompt(session, "abc");
  session.type(typed::CtrlC);
  ASSERT_TRUE(session.waitForRow(6, ReportLastLine)) << session.dump();
  EXPECT_EQ(session.rowText(5), Prompt + "abc*Break*");
  EXPECT_FALSE(session.cursorVisible()) << "the key is awaited with the cursor hidden";
  // Keys typed during the report's pause are let pass; then a key ends the run.
  EXPECT_TRUE(session.running());
  const auto status = session.typeUntilExit("x");
  ASSERT_TRUE(status) << session.dump();
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
  // The last screen stays, with the cursor shown below the report.
  EXPECT_EQ(session.rowText(5), Prompt + "abc*Break*");
  EXPECT_EQ(session.rowText(6), ReportLastLine);
  EXPECT_EQ(session.cursorRow(), 7);
  EXPECT_EQ(session.cursorColumn(), 1);
  expectTerminalRestored(session);
}

TEST_F(ConsoleE2e, NeverStaysOnTheAlternateScreenAndEndsWithTheCursorShown) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.type(typed::CtrlC);
  ASSERT_TRUE(session.waitForText(ReportLastLine));
  ASSERT_EQ(session.typeUntilExit("x"), exitedWith(1));
  const std::string& out = session.output();
  // Whatever ncurses announces at start, the switch back follows at once,
  // and nothing switches again.
  const std::size_t enter = out.find("\x1b[?1049h");
  if (enter != std::string::npos) {
    const std::size_t leave = out.find("\x1b[?1049l", enter);
    ASSERT_NE(leave, std::string::npos);
    EXPECT_EQ(out.find("\x1b[?1049h", enter + 1), std::string::npos);
    EXPECT_EQ(out.find("\x1b[?1049l", leave + 1), std::string::npos);
    EXPECT_EQ(out.find("Het ingeven"), out.find("Het ingeven", leave)) << "the screen is drawn after the switch back";
  }
  // The last word on the cursor is "shown".
  ASSERT_NE(out.rfind("\x1b[?25h"), std::string::npos);
  EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("\x1b[?25l"));
  EXPECT_EQ(session.rowText(1), IntroductionLines[0]);
  expectTerminalRestored(session);
}

TEST_F(ConsoleE2e, HangUpEndsTheProgram) {
  TerminalSession session(options());
  awaitPrompt(session);
  session.hangUp();
  const auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, killedBy(SIGHUP)) << describe(*status);
}

TEST_F(ConsoleE2e, HangUpWithSigHupIgnoredEndsTheRunInsteadOfSpinning) {
  SessionOptions o = options();
  o.ignoredSignals = {SIGHUP};
  TerminalSession session(o);
  awaitPrompt(session);
  session.hangUp();
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << "still running after the terminal went away";
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
}

TEST_F(ConsoleE2e, LargerTerminalShowsTheScreenAtItsTopLeft) {
  SessionOptions o = options();
  o.rows = 40;
  o.columns = 120;
  TerminalSession session(o);
  awaitPrompt(session);
  EXPECT_EQ(session.rowText(1), IntroductionLines[0]);
  for (int row = 26; row <= 40; ++row) EXPECT_EQ(session.rowText(row), "") << row;
  session.type("n0call\r");
  awaitRefusalPage(session);
  EXPECT_EQ(session.cell(1, 81).background, 0) << "outside the 80 x 25 screen";
  EXPECT_EQ(session.cell(26, 1).background, 0);
}

TEST_F(ConsoleE2e, SmallTerminalAsksToBeEnlargedAndKeepsTypedKeys) {
  SessionOptions o = options();
  o.rows = 20;
  o.columns = 70;
  TerminalSession session(o);
  ASSERT_TRUE(session.waitForText(EnlargeNotice)) << session.dump();
  EXPECT_FALSE(session.cursorVisible());
  // The keys are taken in while the window is still too small.
  ASSERT_TRUE(typeAndAwaitRead(session, "ab")) << session.dump();
  session.resize(25, 80);
  ASSERT_TRUE(session.waitFor([&] {
    return session.rowText(PromptRow) == Prompt + "ab" && session.cursorColumn() == At + 2 && session.cursorVisible();
  })) << session.dump();
  EXPECT_EQ(session.rowText(1), IntroductionLines[0]);
}

TEST_F(ConsoleE2e, ResizeRedrawsTheWholeScreen) {
  TerminalSession session(options());
  typeAtThePrompt(session, "abc");
  session.resize(24, 80);
  ASSERT_TRUE(session.waitForText(EnlargeNotice)) << session.dump();
  session.resize(30, 100);
  ASSERT_TRUE(session.waitFor([&] {
    return session.rowText(PromptRow) == Prompt + "abc" && session.cursorColumn() == At + 3 && session.cursorVisible();
  })) << session.dump();
  EXPECT_EQ(session.rowText(2), IntroductionLines[1]);
  EXPECT_EQ(session.rowText(3), IntroductionLines[2]);
}

TEST_F(ConsoleE2e, WithoutUtf8TheGlyphsHaveAsciiStandIns) {
  SessionOptions o = options();
  o.locale = "C";
  TerminalSession session(o);
  awaitPrompt(session);
  // A byte the locale cannot decode is refused; the keys after it still count.
  session.type("a\xe9\x82z");
  ASSERT_TRUE(awaitLine(session, "az")) << session.dump();
  EXPECT_EQ(session.bells(), 2);
  // No byte of the output is a control character other than ESC, BS, CR,
  // LF, BEL, SI/SO (character set shifts) and CAN; none is above 126.
  for (const char byte : session.output()) {
    const auto code = static_cast<unsigned char>(byte);
    EXPECT_TRUE((code >= 32 && code < 127) || code == 27 || code == 8 || code == 13 || code == 10 || code == 7 ||
                code == 14 || code == 15)
        << "byte " << static_cast<int>(code);
  }
}

}  // namespace
}  // namespace kavolt::testing
