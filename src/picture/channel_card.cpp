// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/channel_card.hpp"

#include "picture/svg_document.hpp"
#include "textnum/note.hpp"

namespace kavolt {
namespace {

// Units of a tenth of a millimetre: A6 portrait.
constexpr int UnitsPerMillimetre = 10;
constexpr int Width = 1050;
constexpr int Height = 1480;
constexpr int Margin = 50;

constexpr int HeaderY = 225;
constexpr int FirstRowY = 250;
constexpr int RowPitch = 59;

// The columns' left edges; the position's number ends at its column.
constexpr int NumberRight = 130;
constexpr int TransmitX = 170;
constexpr int ReceiveX = 450;
constexpr int ShiftX = 740;

constexpr SvgTextStyle CallSign{84, true, false, TextAnchor::Middle};
constexpr SvgTextStyle Header{28, true};
constexpr SvgTextStyle HeaderEnd{28, true, false, TextAnchor::End};
constexpr SvgTextStyle Number{40, true, false, TextAnchor::End};
constexpr SvgTextStyle Cell{33, false, true};
constexpr SvgTextStyle EmptyCell{33, false, true, TextAnchor::Start, "#888"};
// A row that also names its memory and tone keeps its frequencies in the
// upper half and these, smaller, in the lower.
constexpr int UpperBaseline = 30;
constexpr int LowerBaseline = 54;
constexpr SvgTextStyle NameCell{20, true};
constexpr SvgTextStyle ToneCell{20, false, false, TextAnchor::Start, "#a00"};

}  // namespace

std::string channelCardDrawing(const ChannelCard& card) {
  SvgDocument svg(Width, Height, UnitsPerMillimetre, say("Channel card {1}", {card.callSign}));
  svg.rect({Margin / 2, Margin / 2}, Width - Margin, Height - Margin, {"#000", 3});
  svg.text({Width / 2, 130}, card.callSign, CallSign);
  // The heads of --read's table, in the user's language as the card's
  // other words (Dutch takes the entry screen's own).
  svg.text({NumberRight + 10, HeaderY}, say("channel"), HeaderEnd);
  svg.text({TransmitX, HeaderY}, say("transmit"), Header);
  svg.text({ReceiveX, HeaderY}, say("receive"), Header);
  svg.text({ShiftX, HeaderY}, say("shift"), Header);
  svg.line({Margin, HeaderY + 12}, {Width - Margin, HeaderY + 12}, {"#000", 3});

  for (int k = 1; k <= ChannelCount; ++k) {
    const CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    const int top = FirstRowY + (k - 1) * RowPitch;
    // Every other row shaded, so that the eye keeps to its row across.
    if (k % 2 == 0) svg.rect({Margin, top}, Width - 2 * Margin, RowPitch, {"none", 0}, "#e8e8e8");
    // The halves of the switch: positions 11 to 20 raise A11.
    if (k == ChannelCount / 2 + 1) svg.line({Margin, top}, {Width - Margin, top}, {"#000", 3});
    const bool aside = !channel.name.empty() || !channel.tone.empty();
    svg.textf({NumberRight, top + RowPitch / 2 + 12}, Number, "%d", k);
    const int baseline = aside ? top + UpperBaseline : top + RowPitch / 2 + 12;
    // An empty position still tunes a frequency, and transmits on it.
    const SvgTextStyle& cell = channel.empty ? EmptyCell : Cell;
    svg.text({TransmitX, baseline}, channel.transmit, cell);
    svg.text({ReceiveX, baseline}, channel.receive, cell);
    svg.text({ShiftX, baseline}, channel.empty ? say("empty") : channel.shift, cell);
    if (!channel.name.empty()) svg.text({TransmitX, top + LowerBaseline}, channel.name, NameCell);
    if (!channel.tone.empty())
      svg.text({ReceiveX, top + LowerBaseline}, say("{1}, not sent by this radio", {channel.tone}), ToneCell);
  }
  const int bottom = FirstRowY + ChannelCount * RowPitch;
  svg.line({Margin, bottom}, {Width - Margin, bottom}, {"#000", 3});
  return svg.finish();
}

}  // namespace kavolt
