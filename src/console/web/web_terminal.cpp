// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/web/web_terminal.hpp"

#include <emscripten.h>

#include <array>
#include <cstdint>

#include "console/cp437.hpp"
#include "console/web/dom_keys.hpp"
#include "console/web/web_boundary.hpp"

// The page's side of the seam: Module.kavoltPage, set by the page before the
// program starts.
EM_JS(void, kavolt_page_set_glyphs, (const std::uint32_t* glyphs), {
  Module.kavoltPage.setGlyphs(HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + 256));
});
// The page gets views into the module's own memory, not copies. The next present refills the same
// two buffers, so a script that wants to keep a frame has to copy it. The pointers serve as
// indexes unshifted because the cells are bytes; the glyph table's 32-bit entries need the shift
// by 2.
EM_JS(void, kavolt_page_present,
      (const std::uint8_t* codes, const std::uint8_t* attributes, int cellCount, int cursorRow, int cursorColumn,
       int cursorVisible),
      {
        Module.kavoltPage.present(HEAPU8.subarray(codes, codes + cellCount),
                                  HEAPU8.subarray(attributes, attributes + cellCount), cursorRow, cursorColumn,
                                  cursorVisible != 0);
      });
EM_JS(void, kavolt_page_bell, (), { Module.kavoltPage.bell(); });
EM_JS(int, kavolt_page_take_key, (), { return Module.kavoltPage.takeKey(); });
EM_JS(void, kavolt_page_expect_any_key, (int any), { Module.kavoltPage.expectAnyKey(any != 0); });
EM_ASYNC_JS(int, kavolt_page_await_key, (double timeoutMilliseconds), {
  return await Module.kavoltPage.awaitKey(timeoutMilliseconds);
});

namespace kavolt {
namespace {

// Bright yellow (14) on blue (1) with blink gives 0x0E + 0x10 + 0x80 = 0x9E. The masks keep each
// colour inside its own bits: a background of 9 is cut to 1 instead of spilling into the blink
// bit.
std::uint8_t attributeByte(const Attribute& attribute) {
  return static_cast<std::uint8_t>((attribute.foreground & WebForegroundMask) |
                                   ((attribute.background & WebBackgroundMask) << WebBackgroundShift) |
                                   (attribute.blink ? WebBlinkBit : 0));
}

// The reverse of the packing in packedDomKeyReading: 768 gives character 0 with scan code 3.
// WebNoKey has to be tested first, since -1 would otherwise split into two bytes of 255.
std::optional<Key> unpackKey(int packed) {
  if (packed == WebNoKey) return std::nullopt;
  return Key{static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)};
}

}  // namespace

WebScreenOutput::WebScreenOutput() {
  // Static, because the page is handed a view of this memory and may read it after the constructor
  // has returned.
  static std::array<std::uint32_t, 256> glyphs;
  for (int code = 0; code < 256; ++code) glyphs[code] = cp437Glyph(static_cast<std::uint8_t>(code));
  kavolt_page_set_glyphs(glyphs.data());
}

void WebScreenOutput::present(const Screen& screen) {
  static std::array<std::uint8_t, WebCellCount> codes;
  static std::array<std::uint8_t, WebCellCount> attributes;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      // The screen counts rows and columns from 1, the page's buffers from 0: row 2, column 1
      // lands at index ScreenColumns.
      const int index = (row - 1) * ScreenColumns + (column - 1);
      codes[index] = cell.character;
      attributes[index] = attributeByte(cell.attribute);
    }
  kavolt_page_present(codes.data(), attributes.data(), WebCellCount, screen.cursorRow, screen.shownCursorColumn(),
                      screen.cursorVisible);
}

void WebScreenOutput::ringBell() { kavolt_page_bell(); }

std::optional<Key> WebKeyInput::nextKey(Duration timeout) {
  if (auto key = unpackKey(kavolt_page_take_key())) return key;
  // A zero timeout is a mere poll: it returns here without suspending the program, so the browser
  // gets no turn.
  if (timeout == Duration::zero()) return std::nullopt;
  const double milliseconds = timeout == Forever ? -1.0 : static_cast<double>(timeout.count());
  return unpackKey(kavolt_page_await_key(milliseconds));
}

void WebKeyInput::expectAnyKey(bool any) { kavolt_page_expect_any_key(any ? 1 : 0); }

KeyInput::Duration WebKeyInput::now() {
  return Duration(static_cast<Duration::rep>(emscripten_get_now()));
}

int packedDomKeyReading(const char* key, const char* code, int modifierBits) {
  const DomModifiers modifiers{(modifierBits & WebCtrlBit) != 0, (modifierBits & WebAltBit) != 0,
                               (modifierBits & WebShiftBit) != 0, (modifierBits & WebMetaBit) != 0};
  // Both texts become string views that run up to their zero byte, so neither pointer may be null
  // or lack that ending.
  const KeyReading reading = readDomKey(key, code, modifiers);
  switch (reading.kind) {
    // Character 0 with scan code 3 packs to 768. A packed key is never negative, which keeps it
    // apart from the two negative answers.
    case KeyReading::Kind::Deliver: return reading.key.character | (reading.key.scanCode << 8);
    case KeyReading::Kind::Refuse: return WebKeyRefused;
    case KeyReading::Kind::Ignore: break;
  }
  return WebKeyIgnored;
}

}  // namespace kavolt
