// The base-address switch bank: reading the address text, the switch geometry,
// the knobs and labels on the painted picture, the oriented drawing, and the order
// in which a screen reader meets the switches.
#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "setupctrls/BaseAddress.h"
#include "support/QtInput.h"
#include "support/TestHelpers.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// Counts the repaint requests of a switch bank.
class CountingBank : public TBaseAddress {
 public:
  using TBaseAddress::TBaseAddress;
  void Invalidate() override {
    ++Invalidations;
    TBaseAddress::Invalidate();
  }
  int Invalidations = 0;
};

// A switch bank on a board panel, painted off screen through the panel's paint pass.
class BankTest : public ::testing::Test {
 protected:
  BankTest() {
    Board.SetBounds(0, 0, 240, 140);
    Bank->SetParent(&Board);
    Bank->SetLeft(7);
    Bank->SetTop(5);
  }

  void Paint() {
    PaintOffScreen(Board, Surface, RGB(255, 0, 255));
  }

  // Paints until the control has taken the size its orientation asks for.
  void PaintSettled() {
    Paint();
    Paint();
  }

  // A pixel of the bank, in the bank's own coordinates.
  TColor At(int X, int Y) const {
    return Surface.Canvas().Pixel(Bank->Left() + X, Bank->Top() + Y);
  }

  std::vector<TColor> Pixels() const {
    std::vector<TColor> All;
    for (int Y = 0; Y < Bank->Height(); ++Y)
      for (int X = 0; X < Bank->Width(); ++X) All.push_back(At(X, Y));
    return All;
  }

  // One letter a switch of the upright picture: 'O' knob at the ON end, '-' at the far
  // end, '?' for anything else. Checks the knob's inside and the slot beside its edge.
  std::string Knobs() const {
    const int N = Bank->NumSwitches();
    const TSwitchGeometry G = SwitchGeometry(Bank->Width(), Bank->Height(), N, SwitchLabelFont().PixelHeight());
    const TColor Knob = Bank->SwitchColor();
    const int OnInside = 13 + G.K / 2, OnEdge = 13 + G.K - 1;
    const int OffInside = G.Y - 3 - G.K / 2 - 1, OffEdge = G.Y - 3 - G.K;
    std::string Result;
    for (int I = 0; I < N; ++I) {
      const int X = G.SwitchLeft(I) + G.SW / 2;
      const bool On = At(X, OnInside) == Knob && At(X, OnEdge) == clBlack && At(X, OnEdge + 1) == clGray &&
                      At(X, OffInside) == clGray;
      const bool Off = At(X, OffInside) == Knob && At(X, OffEdge) == clBlack && At(X, OffEdge - 1) == clGray &&
                       At(X, OnInside) == clGray;
      Result += On ? 'O' : Off ? '-' : '?';
    }
    return Result;
  }

  // Whether Text, drawn in white in the label font with its top-left corner at (X, Y)
  // of the bank, shows there: within the rows and the width of its glyphs, the bank
  // is white exactly where the text has ink.
  bool ShowsText(int X, int Y, const std::string& Text) const {
    constexpr int BoxW = 30, BoxH = 20;
    TBitmap Ref;
    Ref.SetSize(BoxW, BoxH);
    TCanvas& C = Ref.Canvas();
    C.Brush.Color = clGreen;
    C.FillRect(Rect(0, 0, BoxW, BoxH));
    C.Font = SwitchLabelFont();
    C.Brush.Style = bsClear;
    C.TextOut(0, 0, Text);
    const int Width = C.TextWidth(Text);
    int FirstRow = BoxH, LastRow = -1;
    for (int RY = 0; RY < BoxH; ++RY)
      for (int RX = 0; RX < Width; ++RX)
        if (C.Pixel(RX, RY) == clWhite) {
          FirstRow = std::min(FirstRow, RY);
          LastRow = std::max(LastRow, RY);
        }
    if (LastRow < 0) return false;
    for (int RY = FirstRow; RY <= LastRow && Y + RY < Bank->Height(); ++RY)
      for (int RX = 0; RX < Width; ++RX)
        if ((C.Pixel(RX, RY) == clWhite) != (At(X + RX, Y + RY) == clWhite)) return false;
    return true;
  }

  // The label rows of every switch, as "A<line>" texts where both rows match.
  std::vector<std::string> Labels() const {
    const int N = Bank->NumSwitches();
    const int FH = SwitchLabelFont().PixelHeight();
    const TSwitchGeometry G = SwitchGeometry(Bank->Width(), Bank->Height(), N, FH);
    TBitmap Measure;
    Measure.Canvas().Font = SwitchLabelFont();
    const int LetterWidth = Measure.Canvas().TextWidth("A");
    std::vector<std::string> Result;
    for (int I = 0; I < N; ++I) {
      const int TX = G.SwitchLeft(I) + G.SW / 2 - LetterWidth / 2;
      std::string Label = ShowsText(TX, G.Y, "A") ? "A" : "?";
      for (int Line = 0; Line <= 9; ++Line)
        if (ShowsText(TX, G.Y + FH - 1, std::to_string(Line))) Label += std::to_string(Line);
      Result.push_back(Label);
    }
    return Result;
  }

  // Paints the board on a display at Scale, the board lying Offset logical pixels from
  // its window's corner; Device() then reads the bank's device pixels.
  void PaintScaled(double Scale, TPoint Offset = TPoint{}) {
    Map = PaintOffScreenScaled(Board, Surface, RGB(255, 0, 255), Scale, Offset);
  }
  void PaintScaledSettled(double Scale) {
    PaintScaled(Scale);
    PaintScaled(Scale);
  }
  // The bank's device area on the surface, and a pixel of it counted from its corner.
  TRect DeviceArea() const { return Map.Map(Bank->BoundsRect()); }
  TColor Device(int X, int Y) const {
    return Surface.Canvas().Pixel(DeviceArea().Left + X, DeviceArea().Top + Y);
  }
  std::vector<TColor> DevicePixels() const {
    std::vector<TColor> All;
    for (int Y = 0; Y < DeviceArea().Height(); ++Y)
      for (int X = 0; X < DeviceArea().Width(); ++X) All.push_back(Device(X, Y));
    return All;
  }

  TPanel Board{nullptr};
  CountingBank* Bank = new CountingBank(&Board);  // freed by its owner
  TBitmap Surface;
  TDeviceMap Map;
};

// ---------------------------------------------------------------- address text

struct AddressCase {
  std::vector<std::string> Texts;  // set one after the other on a new control
  std::int32_t Address;
  const char* Str;
  int Repaints;
};

TEST(BaseAddressTextTest, KeepsOnlyTheSwitchBits) {
  const std::vector<AddressCase> Cases{
      {{"200"}, 0x200, "200", 1},
      {{"3f0"}, 0x3F0, "3F0", 1},
      {{"0x2a8"}, 0x2A8, "2A8", 1},  // the "X" goes, the "0" before it stays
      {{"$1f8"}, 0x1F8, "1F8", 1},
      {{"FFF"}, 0x3F8, "3F8", 1},
      {{"200", "201"}, 0x200, "200", 1},  // A0 has no switch
      {{"7"}, 0, "0", 0},
      {{"200", ""}, 0x200, "200", 1},
      {{"200", "xyz"}, 0x200, "200", 1},
      {{"200", "0"}, 0, "0", 2},
      {{"0000000000208"}, 0x208, "208", 1},  // leading zeros are not significant
      {{"80000200"}, 0x200, "200", 1},       // top bit set: a negative number, masked alike
      {{"FFFFFFFF"}, 0x3F8, "3F8", 1},
  };
  for (const AddressCase& Case : Cases) {
    SCOPED_TRACE(Case.Texts.back());
    CountingBank Counted(nullptr);
    for (const std::string& Text : Case.Texts) Counted.SetBaseAddressStr(Text);
    EXPECT_EQ(Counted.Address(), Case.Address);
    EXPECT_EQ(Counted.BaseAddressStr(), Case.Str);
    EXPECT_EQ(Counted.Invalidations, Case.Repaints);
  }
}

TEST_F(BankTest, MoreThanEightSignificantDigitsRaiseTheConversionError) {
  Bank->SetBaseAddressStr("200");
  const std::vector<std::pair<std::string, std::string>> Cases{
      {"123456789", "'$123456789' is not a valid integer value"},
      {"0x1FFFFFFFF", "'$01FFFFFFFF' is not a valid integer value"},
  };
  for (const auto& [Text, Message] : Cases) {
    SCOPED_TRACE(Text);
    try {
      Bank->SetBaseAddressStr(Text);
      ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& E) {
      EXPECT_EQ(std::string(E.what()), Message);
    }
    EXPECT_EQ(Bank->Address(), 0x200);
    EXPECT_EQ(Bank->BaseAddressStr(), "200");
  }
}

// ---------------------------------------------------------------- geometry and picture

TEST(SwitchGeometryTest, FiguresFollowFontHeightAndSwitchCount) {
  EXPECT_EQ(SwitchLabelFont().PixelHeight(), 11);
  struct Case {
    int W, H, N;
    int Y, K, SW, G, P;
  };
  const std::vector<Case> Cases{
      {102, 61, 7, 38, 9, 12, 3, 14},
      {102, 61, 3, 38, 9, 24, 10, 33},
      {102, 61, 10, 38, 9, 9, 1, 9},
      {61, 102, 7, 79, 26, 7, 2, 8},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.W) + "x" + std::to_string(C.H) + " N=" + std::to_string(C.N));
    const TSwitchGeometry G = SwitchGeometry(C.W, C.H, C.N, 11);
    EXPECT_EQ(G.Y, C.Y);
    EXPECT_EQ(G.K, C.K);
    EXPECT_EQ(G.SW, C.SW);
    EXPECT_EQ(G.G, C.G);
    EXPECT_EQ(G.P, C.P);
  }
  const TSwitchGeometry G = SwitchGeometry(102, 61, 7, 11);
  std::vector<int> Lefts;
  for (int I = 0; I < 7; ++I) Lefts.push_back(G.SwitchLeft(I));
  EXPECT_EQ(Lefts, (std::vector<int>{3, 17, 31, 45, 59, 73, 87}));
}

TEST_F(BankTest, DefaultPictureHasBodySlotsKnobsAndLabels) {
  Bank->SetBaseAddressStr("200");
  Paint();
  ASSERT_EQ(Bank->Width(), 102);
  ASSERT_EQ(Bank->Height(), 61);
  // Body above y 38, green label band below, slot of switch 0 from y 13 to 35.
  EXPECT_EQ(At(101, 0), clBlack);
  EXPECT_EQ(At(101, 37), clBlack);
  EXPECT_EQ(At(101, 38), clGreen);
  EXPECT_EQ(At(101, 60), clGreen);
  EXPECT_EQ(At(3, 12), clBlack);
  EXPECT_EQ(At(3, 13), clBlack);   // slot outline
  EXPECT_EQ(At(4, 24), clGray);    // slot inside between the knob ends
  EXPECT_EQ(At(15, 24), clBlack);  // right outline at x_0 + SW - 1
  EXPECT_EQ(At(16, 24), clBlack);  // body again
  EXPECT_EQ(At(9, 34), clBlack);   // slot bottom outline at Y - 4
  EXPECT_EQ(At(9, 35), clBlack);
  EXPECT_TRUE(ShowsText(0, 0, "ON"));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A3", "A4", "A5", "A6", "A7", "A8", "A9"}));
  EXPECT_EQ(Knobs(), "OOOOOO-");
}

TEST_F(BankTest, KnobsShowTheAddressBits) {
  struct Case {
    const char* Text;
    bool OnIsOne;
    bool LeftToRight;
    const char* Knobs;
  };
  const std::vector<Case> Cases{
      {"200", false, false, "OOOOOO-"}, {"3F0", false, false, "O------"}, {"0", false, false, "OOOOOOO"},
      {"3F8", false, false, "-------"}, {"208", false, false, "-OOOOO-"}, {"200", true, false, "------O"},
      {"3F0", true, false, "-OOOOOO"},  {"200", false, true, "-OOOOOO"}, {"208", false, true, "-OOOOO-"},
      {"300", false, true, "--OOOOO"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + (C.OnIsOne ? " on-is-one" : "") + (C.LeftToRight ? " left-to-right" : ""));
    Bank->SetBaseAddressStr(C.Text);
    Bank->SetOnIsOne(C.OnIsOne);
    Bank->SetLeftToRight(C.LeftToRight);
    Paint();
    EXPECT_EQ(Knobs(), C.Knobs);
  }
}

TEST_F(BankTest, LeftToRightLabelsNameTheLinesTheSwitchesShow) {
  Bank->SetBaseAddressStr("300");
  Bank->SetLeftToRight(true);
  Paint();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A9", "A8", "A7", "A6", "A5", "A4", "A3"}));
  EXPECT_EQ(Knobs(), "--OOOOO");
}

TEST_F(BankTest, SwitchColorFillsTheKnobs) {
  Bank->SetSwitchColor(clRed);
  Bank->SetBaseAddressStr("3F0");
  Paint();
  EXPECT_EQ(Knobs(), "O------");
  EXPECT_EQ(At(9, 17), clRed);
}

TEST_F(BankTest, FewerSwitchesDrawTheTopLinesAndKeepTheAddress) {
  Bank->SetBaseAddressStr("3F8");
  const int Before = Bank->Invalidations;
  Bank->SetNumSwitches(3);
  EXPECT_EQ(Bank->Invalidations, Before + 1);
  EXPECT_EQ(Bank->Address(), 0x3F8);
  EXPECT_EQ(Bank->BaseAddressStr(), "3F8");
  Paint();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A7", "A8", "A9"}));
  EXPECT_EQ(Knobs(), "---");
  EXPECT_EQ(At(9, 24), clBlack);  // where the first of seven slots was, body now
  // The mask follows the switch count from now on: A3 has no switch any more.
  Bank->SetBaseAddressStr("208");
  EXPECT_EQ(Bank->BaseAddressStr(), "200");
}

TEST_F(BankTest, SwitchCountOutsideOneToTenIsRefused) {
  for (int Value : {0, 11, 255, -1}) {
    SCOPED_TRACE(Value);
    Bank->SetNumSwitches(Value);
    EXPECT_EQ(Bank->NumSwitches(), 7);
  }
  Bank->SetNumSwitches(10);
  EXPECT_EQ(Bank->NumSwitches(), 10);
  Bank->SetBaseAddressStr("FFFF");
  EXPECT_EQ(Bank->BaseAddressStr(), "3FF");
  Paint();
  EXPECT_EQ(Knobs(), "----------");
  EXPECT_EQ(Labels().front(), "A0");
}

// ---------------------------------------------------------------- orientation

// Where the pixel (X, Y) of a turned picture comes from in the upright W x H picture.
using SourceOf = std::function<std::pair<int, int>(int X, int Y, int W, int H)>;

TEST_F(BankTest, OrientationTurnsTheUprightPicture) {
  struct Case {
    TOrientationType Orientation;
    int Width, Height;
    SourceOf Source;
  };
  const std::vector<Case> Cases{
      {otUp, 102, 61, [](int X, int Y, int, int) { return std::make_pair(X, Y); }},
      {otDown, 102, 61, [](int X, int Y, int W, int H) { return std::make_pair(W - 1 - X, H - 1 - Y); }},
      {otLeft, 61, 102, [](int X, int Y, int W, int) { return std::make_pair(W - 1 - Y, X); }},
      {otRight, 61, 102, [](int X, int Y, int, int H) { return std::make_pair(Y, H - 1 - X); }},
  };
  Bank->SetBaseAddressStr("2A8");
  Paint();
  const std::vector<TColor> Upright = Pixels();
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Orientation));
    Bank->SetOrientation(C.Orientation);
    PaintSettled();
    ASSERT_EQ(Bank->Width(), C.Width);
    ASSERT_EQ(Bank->Height(), C.Height);
    EXPECT_EQ(Bank->WorkBitmap().Width(), 102);
    EXPECT_EQ(Bank->WorkBitmap().Height(), 61);
    int Wrong = 0;
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X) {
        const auto [SX, SY] = C.Source(X, Y, 102, 61);
        if (At(X, Y) != Upright[static_cast<size_t>(SY * 102 + SX)]) ++Wrong;
      }
    EXPECT_EQ(Wrong, 0);
  }
}

TEST_F(BankTest, QuarterTurnPutsOnAtBottomLeftAndA3AtTheBottom) {
  Bank->SetBaseAddressStr("3F0");  // only A3 ON
  Paint();
  Bank->SetOrientation(otLeft);
  PaintSettled();
  ASSERT_EQ(Bank->Width(), 61);
  ASSERT_EQ(Bank->Height(), 102);
  // The body's top edge faces left: its column 0 is black, the label band at the right.
  EXPECT_EQ(At(0, 50), clBlack);
  EXPECT_EQ(At(60, 50), clGreen);
  // A3's knob stands at the ON end, at the left of the bottom switch.
  EXPECT_EQ(At(17, 101 - 9), clWhite);
  EXPECT_EQ(At(30, 101 - 9), clGray);
  // The next switch up (A4) is OFF.
  EXPECT_EQ(At(30, 101 - 23), clWhite);
  // "ON" reads upward in the bottom-left corner, and nowhere near the top.
  int InkBottomLeft = 0, InkTopLeft = 0;
  for (int X = 0; X < 13; ++X)
    for (int Y = 0; Y < 20; ++Y) {
      InkBottomLeft += At(X, 101 - Y) == clWhite;
      InkTopLeft += At(X, Y) == clWhite;
    }
  EXPECT_GT(InkBottomLeft, 0);
  EXPECT_EQ(InkTopLeft, 0);
}

TEST_F(BankTest, SizeSwapsOnlyWhenThePairChangesSinceTheLastPaint) {
  struct Step {
    std::vector<TOrientationType> Changes;  // made between two paints
    int Width, Height;
  };
  const std::vector<Step> Steps{
      {{otDown}, 102, 61},       {{otLeft}, 61, 102},          {{otRight}, 61, 102},
      {{otLeft, otDown}, 102, 61}, {{otLeft, otUp}, 102, 61}, {{otRight, otDown, otLeft}, 61, 102},
      {{otUp}, 102, 61},
  };
  Paint();
  for (const Step& S : Steps) {
    SCOPED_TRACE(std::to_string(S.Width) + "x" + std::to_string(S.Height));
    for (TOrientationType O : S.Changes) Bank->SetOrientation(O);
    PaintSettled();
    EXPECT_EQ(Bank->Width(), S.Width);
    EXPECT_EQ(Bank->Height(), S.Height);
  }
}

TEST_F(BankTest, ControlCreatedSidewaysKeepsItsSizeAtTheFirstPaint) {
  CountingBank* Upright = new CountingBank(&Board);
  Upright->SetParent(&Board);
  Upright->SetBounds(100, 5, 102, 61);
  Upright->SetBaseAddressStr("200");
  Bank->SetBounds(7, 5, 61, 102);
  Bank->SetOrientation(otLeft);
  Bank->SetBaseAddressStr("200");
  Paint();
  EXPECT_EQ(Bank->Width(), 61);
  EXPECT_EQ(Bank->Height(), 102);
  EXPECT_EQ(Bank->WorkBitmap().Width(), 102);
  EXPECT_EQ(Bank->WorkBitmap().Height(), 61);
  // The sideways bank shows the upright bank turned a quarter counter-clockwise.
  int Wrong = 0;
  for (int Y = 0; Y < 102; ++Y)
    for (int X = 0; X < 61; ++X) {
      if (At(X, Y) != Surface.Canvas().Pixel(Upright->Left() + 101 - Y, Upright->Top() + X)) ++Wrong;
    }
  EXPECT_EQ(Wrong, 0);
}

TEST_F(BankTest, SettersRepaintOnlyOnChange) {
  struct Case {
    const char* Name;
    std::function<void(TBaseAddress&)> SameValue;
    std::function<void(TBaseAddress&)> NewValue;
  };
  const std::vector<Case> Cases{
      {"SwitchColor", [](TBaseAddress& B) { B.SetSwitchColor(clWhite); },
       [](TBaseAddress& B) { B.SetSwitchColor(clRed); }},
      {"OnIsOne", [](TBaseAddress& B) { B.SetOnIsOne(false); }, [](TBaseAddress& B) { B.SetOnIsOne(true); }},
      {"LeftToRight", [](TBaseAddress& B) { B.SetLeftToRight(false); },
       [](TBaseAddress& B) { B.SetLeftToRight(true); }},
      {"NumSwitches", [](TBaseAddress& B) { B.SetNumSwitches(7); }, [](TBaseAddress& B) { B.SetNumSwitches(4); }},
      {"Orientation", [](TBaseAddress& B) { B.SetOrientation(otUp); },
       [](TBaseAddress& B) { B.SetOrientation(otDown); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    CountingBank B(nullptr);
    const int Start = B.Invalidations;
    C.SameValue(B);
    EXPECT_EQ(B.Invalidations, Start);
    C.NewValue(B);
    EXPECT_EQ(B.Invalidations, Start + 1);
  }
}

// ---------------------------------------------------------------- displays at other scales

// On a display at 150 % or 200 % the bank is laid out in logical pixels and drawn in
// device pixels: each figure rounded once, outlines a whole number of device pixels
// wide, the labels in the font at its device size. Every pixel but the labels' is
// checked against the bank drawn from those figures; the labels against the font.
TEST_F(BankTest, OnAScaledDisplayTheBankIsComposedInDevicePixels) {
  struct Case {
    double Scale;
    int Width, Height;                                    // device pixels of 102 x 61
    int Y, K, SW, G, P, SlotTop, SlotBottom, DigitRow;  // the figures in device pixels
    int Line;
  };
  const Case Cases[] = {
      {1.5, 153, 91, 57, 14, 18, 5, 21, 20, 53, 72, 2},
      {2.0, 204, 122, 76, 18, 24, 6, 28, 26, 70, 96, 2},
  };
  Bank->SetBaseAddressStr("2A8");  // A4, A6 and A8 ON
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Scale);
    PaintScaled(C.Scale);
    ASSERT_EQ(DeviceArea().Width(), C.Width);
    ASSERT_EQ(DeviceArea().Height(), C.Height);
    const TSwitchGeometry G =
        ScaledSwitchGeometry(SwitchGeometry(102, 61, 7, SwitchLabelFont().PixelHeight()), C.Scale);
    EXPECT_EQ(std::vector<int>({G.Y, G.K, G.SW, G.G, G.P, G.SlotTop, G.SlotBottom, G.DigitRow}),
              std::vector<int>({C.Y, C.K, C.SW, C.G, C.P, C.SlotTop, C.SlotBottom, C.DigitRow}));
    // The colour the figures give each pixel above the label band; white there is the
    // "ON" legend's, which only lies above the slots.
    auto Expected = [&](int X, int Y) {
      for (int I = 0; I < 7; ++I) {
        const TRect Slot = Rect(C.G + I * C.P, C.SlotTop, C.G + I * C.P + C.SW, C.SlotBottom);
        if (!PtInRect(Slot, {X, Y})) continue;
        const bool On = I % 2 == 1;
        const TRect Knob = On ? Rect(Slot.Left, Slot.Top, Slot.Right, Slot.Top + C.K)
                              : Rect(Slot.Left, Slot.Bottom - C.K, Slot.Right, Slot.Bottom);
        auto Inside = [&](const TRect& R) {
          return X >= R.Left + C.Line && X < R.Right - C.Line && Y >= R.Top + C.Line && Y < R.Bottom - C.Line;
        };
        if (PtInRect(Knob, {X, Y})) return Inside(Knob) ? clWhite : clBlack;
        return Inside(Slot) ? clGray : clBlack;
      }
      return clBlack;
    };
    int Wrong = 0;
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X) {
        const TColor P = Device(X, Y);
        if (Y >= C.Y) {
          Wrong += P != clGreen && P != clWhite;
        } else if (!(P == clWhite && Y < C.SlotTop)) {
          Wrong += P != Expected(X, Y);
        }
      }
    EXPECT_EQ(Wrong, 0);
    // The labels and the legend: the font at its device size, where the figures put them.
    TFont Font = SwitchLabelFont();
    Font.Scale = C.Scale;
    TBitmap Measure;
    Measure.Canvas().Font = Font;
    const int LetterWidth = Measure.Canvas().TextWidth("A");
    auto Shows = [&](int X, int Y, const std::string& Text) {
      TBitmap Ref;
      FillBitmap(Ref, 60, 40, clGreen);
      Ref.Canvas().Font = Font;
      Ref.Canvas().Brush.Style = bsClear;
      Ref.Canvas().TextOut(0, 0, Text);
      // Within the rows of the glyphs' ink, the bank is white exactly where the text is.
      const int Width = Measure.Canvas().TextWidth(Text);
      int FirstRow = 40, LastRow = -1;
      for (int RY = 0; RY < 40; ++RY)
        for (int RX = 0; RX < Width; ++RX)
          if (Ref.Canvas().Pixel(RX, RY) == clWhite) {
            FirstRow = std::min(FirstRow, RY);
            LastRow = std::max(LastRow, RY);
          }
      if (LastRow < 0) return false;
      for (int RY = FirstRow; RY <= LastRow; ++RY)
        for (int RX = 0; RX < Width; ++RX)
          if ((Ref.Canvas().Pixel(RX, RY) == clWhite) != (Device(X + RX, Y + RY) == clWhite)) return false;
      return true;
    };
    EXPECT_TRUE(Shows(0, 0, "ON"));
    for (int I = 0; I < 7; ++I) {
      SCOPED_TRACE(I);
      const int TX = C.G + I * C.P + C.SW / 2 - LetterWidth / 2;
      EXPECT_TRUE(Shows(TX, C.Y, "A"));
      EXPECT_TRUE(Shows(TX, C.DigitRow, std::to_string(3 + I)));
    }
  }
}

// Whatever the scale, the size of the bank and its place on the display, every switch
// of the bank is as wide as the others and as far from the next: read from the pixels
// of the row through the middle of the slots, where each slot shows its grey inside.
TEST_F(BankTest, EverySwitchIsAsWideAndAsFarApartAsTheOthers) {
  struct Case {
    int W, H, N;
  };
  const Case Cases[] = {{102, 61, 7}, {102, 61, 10}, {120, 70, 3}, {77, 50, 8}};
  for (const Case& C : Cases) {
    for (double Scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
      for (TPoint Offset : {TPoint{0, 0}, TPoint{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << C.W << "x" << C.H << " N=" << C.N << " at " << Scale << ", offset "
                                          << Offset.x);
        Bank->SetBounds(7, 5, C.W, C.H);
        Bank->SetNumSwitches(C.N);
        Bank->SetBaseAddressStr("0");
        PaintScaled(Scale, Offset);
        const TSwitchGeometry G = ScaledSwitchGeometry(
            SwitchGeometry(C.W, C.H, C.N, SwitchLabelFont().PixelHeight()), Scale);
        const int Row = (G.SlotTop + G.K + G.SlotBottom - G.K) / 2;
        std::vector<int> Starts, Widths;
        for (int X = 0; X < DeviceArea().Width(); ++X) {
          if (Device(X, Row) != clGray) continue;
          if (X == 0 || Device(X - 1, Row) != clGray) {
            Starts.push_back(X);
            Widths.push_back(0);
          }
          ++Widths.back();
        }
        ASSERT_EQ(static_cast<int>(Starts.size()), C.N);
        for (int I = 1; I < C.N; ++I) {
          EXPECT_EQ(Widths[static_cast<size_t>(I)], Widths[0]);
          EXPECT_EQ(Starts[static_cast<size_t>(I)] - Starts[static_cast<size_t>(I - 1)], G.P);
        }
      }
    }
  }
}

// On a scaled display too the bank turns in every orientation without a gap: each
// turned picture fills the control's device pixels and is the upright one turned.
TEST_F(BankTest, OnAScaledDisplayTheTurnedBankIsTheUprightOneTurned) {
  const std::vector<std::pair<TOrientationType, SourceOf>> Cases{
      {otDown, [](int X, int Y, int W, int H) { return std::make_pair(W - 1 - X, H - 1 - Y); }},
      {otLeft, [](int X, int Y, int W, int) { return std::make_pair(W - 1 - Y, X); }},
      {otRight, [](int X, int Y, int, int H) { return std::make_pair(Y, H - 1 - X); }},
  };
  Bank->SetBaseAddressStr("2A8");
  for (double Scale : {1.5, 2.0}) {
    SCOPED_TRACE(Scale);
    Bank->SetOrientation(otUp);
    PaintScaledSettled(Scale);
    const int W = DeviceArea().Width(), H = DeviceArea().Height();
    const std::vector<TColor> Upright = DevicePixels();
    for (const auto& [Orientation, Source] : Cases) {
      SCOPED_TRACE(static_cast<int>(Orientation));
      Bank->SetOrientation(Orientation);
      PaintScaledSettled(Scale);
      const TRect Area = DeviceArea();
      ASSERT_EQ(IsSideways(Orientation) ? std::make_pair(H, W) : std::make_pair(W, H),
                std::make_pair(Area.Width(), Area.Height()));
      int Wrong = 0;
      for (int Y = 0; Y < Area.Height(); ++Y)
        for (int X = 0; X < Area.Width(); ++X) {
          const auto [SX, SY] = Source(X, Y, W, H);
          Wrong += Device(X, Y) != Upright[static_cast<size_t>(SY * W + SX)];
        }
      EXPECT_EQ(Wrong, 0);
      Bank->SetOrientation(otUp);
      PaintScaledSettled(Scale);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- screen readers

// A reader meets the switches as the drawing shows them, left to right or, on its side,
// top to bottom; each one's place is its slot in the drawing, with its knob in it.
TEST_F(BankTest, ReadersMeetTheSwitchesInTheOrderTheDrawingShows) {
  struct Row {
    TOrientationType Orientation;
    bool LeftToRight;
    std::vector<std::string> Names;
  };
  const std::vector<std::string> upward{"A3", "A4", "A5", "A6", "A7", "A8", "A9"};
  const std::vector<std::string> downward(upward.rbegin(), upward.rend());
  const Row rows[] = {
      {otUp, false, upward},     {otDown, false, downward}, {otLeft, false, downward}, {otRight, false, upward},
      {otUp, true, downward},    {otDown, true, upward},    {otLeft, true, upward},    {otRight, true, downward},
  };
  Bank->SetBaseAddressStr("3F0");  // only A3 stands ON
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Orientation) + (row.LeftToRight ? " left to right" : ""));
    Bank->SetOrientation(row.Orientation);
    Bank->SetLeftToRight(row.LeftToRight);
    PaintSettled();
    QAccessibleInterface* board = AccessibleOf(&Board);
    ASSERT_EQ(board->childCount(), 1);
    QAccessibleInterface* bank = board->child(0);
    EXPECT_EQ(bank->text(QAccessible::Name), "Address switches for 3F0");
    ASSERT_EQ(bank->childCount(), 7);
    const bool sideways = IsSideways(row.Orientation);
    for (int i = 0; i < 7; ++i) {
      QAccessibleInterface* s = bank->child(i);
      SCOPED_TRACE(row.Names[static_cast<size_t>(i)]);
      EXPECT_EQ(s->text(QAccessible::Name).toStdString(), row.Names[static_cast<size_t>(i)]);
      const bool on = s->text(QAccessible::Name) == "A3";
      EXPECT_EQ(bool(s->state().checked), on);
      // The slot, in the bank's own coordinates, holds the knob: white at one end.
      const QRect slot = s->rect().translated(-bank->rect().topLeft());
      int knob = 0;
      for (int y = slot.top(); y <= slot.bottom(); ++y)
        for (int x = slot.left(); x <= slot.right(); ++x) knob += At(x, y) == clWhite;
      EXPECT_GT(knob, 20);
      if (i == 0) continue;
      const QRect before = bank->child(i - 1)->rect();
      if (sideways)
        EXPECT_LT(before.bottom(), s->rect().top());
      else
        EXPECT_LT(before.right(), s->rect().left());
    }
  }
  // A bank that changes its number of switches, with no screen reader listening, still
  // offers exactly the switches it draws.
  Bank->SetOrientation(otUp);
  Bank->SetLeftToRight(false);
  Bank->SetNumSwitches(4);
  PaintSettled();
  QAccessibleInterface* bank = AccessibleOf(&Board)->child(0);
  ASSERT_EQ(bank->childCount(), 4);
  EXPECT_EQ(bank->child(0)->text(QAccessible::Name), "A6");
  EXPECT_EQ(bank->child(3)->text(QAccessible::Name), "A9");
}
