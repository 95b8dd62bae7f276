#include "setupctrls/BaseAddress.h"

#include <cstdio>

#include "toolkit/Exceptions.h"
#include "toolkit/Strings.h"

namespace {

constexpr int kMinSwitches = 1;
constexpr int kMaxSwitches = 10;  // the switches cover at most the lines A0 to A9
constexpr int kSlotTop = 13;

// The grey slot of switch I in the upright picture: what a switch's bounds are.
TRect SlotRect(const TSwitchGeometry& G, int I) {
  return Rect(G.SwitchLeft(I), G.SlotTop, G.SwitchLeft(I) + G.SW, G.SlotBottom);
}

// The hex digits of Text in their order, upper case; everything else is dropped.
std::string KeptDigits(const std::string& Text) {
  std::string digits;
  for (char c : Text) {
    if (HexDigitValue(c) < 0) continue;
    digits += c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return digits;
}

// Reads the digits as a 32-bit number. Eight digits with the top bit set stand for a
// negative number, whose bits are the same; more than eight significant digits do not fit.
std::uint32_t ReadHex(const std::string& Digits) {
  int significant = 0;
  std::uint32_t value = 0;
  for (char c : Digits) {
    if (significant == 0 && c == '0') continue;
    if (++significant > 8) throw EConvertError("'$" + Digits + "' is not a valid integer value");
    value = (value << 4) | static_cast<std::uint32_t>(HexDigitValue(c));
  }
  return value;
}

// Address bits 10 - N to 9.
std::uint32_t SwitchMask(int N) {
  std::uint32_t mask = 0;
  for (int j = 0; j < N; ++j) mask |= 1u << (9 - j);
  return mask;
}

std::string ToHex(std::uint32_t Value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(Value));
  return buffer;
}

}  // namespace

TSwitchGeometry SwitchGeometry(int W, int H, int N, int FontHeight) {
  TSwitchGeometry geometry;
  geometry.Y = H - (2 * FontHeight + 1);
  // 85 per cent of half the free height, cut toward zero; kept in integers so that
  // no rounding of 0.85 can move a whole number below itself.
  geometry.K = (geometry.Y - 16) / 2 * 85 / 100;
  geometry.SW = (W - 3) / (N + 1);
  geometry.G = (W - 3 - N * geometry.SW) / N + 1;
  geometry.P = geometry.SW + geometry.G - 1;
  geometry.SlotTop = kSlotTop;
  geometry.SlotBottom = geometry.Y - 3;
  geometry.DigitRow = geometry.Y + FontHeight - 1;
  return geometry;
}

TSwitchGeometry ScaledSwitchGeometry(const TSwitchGeometry& Geometry, double Scale) {
  auto scaled = [Scale](int V) { return ScaleEdge(V, Scale); };
  TSwitchGeometry device;
  device.Y = scaled(Geometry.Y);
  device.K = scaled(Geometry.K);
  device.SW = scaled(Geometry.SW);
  device.G = scaled(Geometry.G);
  device.P = scaled(Geometry.P);
  device.SlotTop = scaled(Geometry.SlotTop);
  device.SlotBottom = scaled(Geometry.SlotBottom);
  device.DigitRow = scaled(Geometry.DigitRow);
  return device;
}

TFont SwitchLabelFont() {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Size = 8;
  font.Color = clWhite;
  return font;
}

TBaseAddress::TBaseAddress(TComponent* AOwner) : TOrientedGraphic(AOwner) { SetBounds(Left(), Top(), 102, 61); }

void TBaseAddress::SetBaseAddressStr(const std::string& Value) {
  const std::string digits = KeptDigits(Value);
  if (digits.empty()) return;
  const auto address = static_cast<std::int32_t>(ReadHex(digits) & SwitchMask(FNumSwitches));
  if (address == FAddress) return;
  FAddress = address;
  FBaseAddressStr = ToHex(static_cast<std::uint32_t>(address));
  Invalidate();
}

void TBaseAddress::SetNumSwitches(int Value) {
  if (Value < kMinSwitches || Value > kMaxSwitches || Value == FNumSwitches) return;
  FNumSwitches = static_cast<std::uint8_t>(Value);
  Invalidate();
}

void TBaseAddress::SetSwitchColor(TColor Value) {
  if (Value == FSwitchColor) return;
  FSwitchColor = Value;
  Invalidate();
}

void TBaseAddress::SetOnIsOne(bool Value) {
  if (Value == FOnIsOne) return;
  FOnIsOne = Value;
  Invalidate();
}

void TBaseAddress::SetLeftToRight(bool Value) {
  if (Value == FLeftToRight) return;
  FLeftToRight = Value;
  Invalidate();
}

int TBaseAddress::LineOfSwitch(int I) const { return FLeftToRight ? 9 - I : 10 - FNumSwitches + I; }

bool TBaseAddress::SwitchOn(int I) const {
  const bool bitSet = ((static_cast<std::uint32_t>(FAddress) >> LineOfSwitch(I)) & 1u) != 0;
  return bitSet == FOnIsOne;
}

std::string TBaseAddress::SwitchName(int I) const { return "A" + std::to_string(LineOfSwitch(I)); }

std::string TBaseAddress::SwitchPosition(int I) const { return SwitchOn(I) ? "ON" : "OFF"; }

std::string TBaseAddress::SwitchPositions() const {
  std::string line;
  for (int p = 0; p < FNumSwitches; ++p) {
    const int i = SwitchInReadingOrder(p);
    line += (line.empty() ? "" : ", ") + SwitchName(i) + " " + SwitchPosition(i);
  }
  return line;
}

int TBaseAddress::SwitchInReadingOrder(int Position) const {
  // Half a turn and a quarter turn counter-clockwise bring the last switch first.
  const bool reversed = Orientation() == otDown || Orientation() == otLeft;
  return reversed ? FNumSwitches - 1 - Position : Position;
}

TRect TBaseAddress::SwitchBounds(int I) const {
  const TSize upright = UprightSize();
  const TSwitchGeometry g = SwitchGeometry(upright.cx, upright.cy, FNumSwitches, SwitchLabelFont().PixelHeight());
  return TurnRect(SlotRect(g, I), upright.cx, upright.cy, Orientation());
}

void TBaseAddress::ComposeUpright(TBitmap& Work, int W, int H, double Scale) {
  TCanvas& canvas = Work.Canvas();
  const TPen savedPen = canvas.Pen;
  const TBrush savedBrush = canvas.Brush;
  const int n = FNumSwitches;
  canvas.Font = SwitchLabelFont();
  // The bank is laid out in logical pixels and drawn in device pixels, the labels in
  // the font at its device size.
  const TSwitchGeometry g = ScaledSwitchGeometry(SwitchGeometry(W, H, n, canvas.Font.PixelHeight()), Scale);
  canvas.Font.Scale = Scale;
  const int right = Work.Width();
  const int bottom = Work.Height();

  canvas.Pen = TPen{};
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = LineWidth(Scale);
  canvas.Brush = TBrush{clBlack, bsSolid};
  canvas.Rectangle(0, 0, right, g.Y);  // the switch body
  canvas.Brush.Color = clGreen;
  canvas.FillRect(Rect(0, g.Y, right, bottom));  // the label band

  canvas.Brush.Style = bsClear;
  canvas.TextOut(0, 0, "ON");

  canvas.Brush = TBrush{clGray, bsSolid};
  for (int i = 0; i < n; ++i) canvas.Rectangle(SlotRect(g, i));

  // The digits are placed by the width of "A", so that both rows of a label start together.
  const int letterWidth = canvas.TextWidth("A");
  for (int i = 0; i < n; ++i) {
    const int x = g.SwitchLeft(i);
    const int line = LineOfSwitch(i);
    const int textX = x + g.SW / 2 - letterWidth / 2;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(textX, g.Y, "A");
    canvas.TextOut(textX, g.DigitRow, std::to_string(line));

    canvas.Brush = TBrush{FSwitchColor, bsSolid};
    if (SwitchOn(i))
      canvas.Rectangle(x, g.SlotTop, x + g.SW, g.SlotTop + g.K);  // toward the "ON" legend
    else
      canvas.Rectangle(x, g.SlotBottom - g.K, x + g.SW, g.SlotBottom);
  }
  canvas.Pen = savedPen;
  canvas.Brush = savedBrush;
}
