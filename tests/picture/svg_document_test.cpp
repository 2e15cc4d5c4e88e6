// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/svg_document.hpp"

#include <gtest/gtest.h>

namespace kavolt::testing {
namespace {

TEST(XmlEscaped, LeavesNoByteThatBreaksTheDocument) {
  struct Case {
    std::string text;
    std::string escaped;
    const char* why;
  };
  // The NUL case passes its length, 3, because a plain literal would end the string after the A.
  // Each control byte gets a replacement of its own, and a high byte becomes the reference of the
  // same number, 0xE9 giving &#xE9;.
  const Case cases[] = {
      {"PA0XXX", "PA0XXX", "plain text stays as it is"},
      {"<a&b>", "&lt;a&amp;b&gt;", "markup characters"},
      {"'Hauptoszilator' \"x\"", "&apos;Hauptoszilator&apos; &quot;x&quot;", "quotes, for attribute values too"},
      {std::string("A\0B", 3), "A&#xFFFD;B", "a NUL byte, which XML cannot hold even as a reference"},
      {"\x01\x1b\x1f", "&#xFFFD;&#xFFFD;&#xFFFD;", "control codes"},
      {"a\tb", "a\tb", "a tab is allowed"},
      {"\xe9\xff", "&#xE9;&#xFF;", "high bytes, which would be broken UTF-8 as they are"},
      {"\x7f", "&#x7F;", "DEL"},
  };
  for (const Case& c : cases) EXPECT_EQ(xmlEscaped(c.text), c.escaped) << c.why;
}

TEST(SvgDocument, SizedInMillimetresOverItsViewBox) {
  // At 10 units to the millimetre, 1050 by 1480 units must come out as 105.0 by 148.0 mm, while
  // the viewBox keeps the units. The title carries markup to show that it is escaped like the text
  // below.
  SvgDocument svg(1050, 1480, 10, "a <title>");
  svg.text({1, 2}, "&", {});
  const std::string text = svg.finish();
  EXPECT_NE(text.find("width=\"105.0mm\" height=\"148.0mm\" viewBox=\"0 0 1050 1480\""), std::string::npos) << text;
  EXPECT_NE(text.find("<title>a &lt;title&gt;</title>"), std::string::npos);
  EXPECT_NE(text.find(">&amp;</text>"), std::string::npos);
  EXPECT_EQ(text.find("<script"), std::string::npos);
}

// An element longer than the formatter's buffer is written whole.
TEST(SvgDocument, WritesALongElementWhole) {
  SvgDocument svg(10, 10, 1, "");
  // Used for both fill and stroke, so the one element runs past 1400 characters.
  const std::string colour(700, 'a');
  svg.rect({1, 2}, 3, 4, {colour, 5}, colour);
  const std::string text = svg.finish();
  EXPECT_NE(text.find("fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"5\""), std::string::npos);
  // The element's last attribute must be followed directly by the closing tag, so a tail that was
  // cut off would show here.
  EXPECT_NE(text.find("stroke-linejoin=\"round\"/>\n</svg>"), std::string::npos);
}

}  // namespace
}  // namespace kavolt::testing
