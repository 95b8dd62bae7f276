// Canvas drawing, rendered off screen and checked pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/SurfacePixels.h"
#include "toolkit/qt/QtFont.h"

namespace {

// This grey is the brush of the round rectangle test and the letter G in drawings.
constexpr TColor clGrey = RGB(192, 192, 192);

// One letter a colour, for drawings written as text.
const std::map<char, TColor>& Palette() {
  // Each letter stands for one colour. The drawings in the tests use only these letters, with the
  // dot for the white background.
  static const std::map<char, TColor> P{{'.', clWhite}, {'K', clBlack}, {'R', clRed},
                                        {'B', clBlue},  {'Y', clYellow}, {'G', clGrey}};
  return P;
}

// A reverse lookup: any colour that is not in the palette becomes a question mark, so an
// unexpected colour shows up plainly in a failed picture.
char Letter(TColor C) {
  for (const auto& [L, Color] : Palette())
    if (Color == C) return L;
  return '?';
}

// The canvas's pixels (0, 0)-(W, H), one string a row.
std::vector<std::string> Picture(const TCanvas& C, int W, int H) {
  // Rows are indexed by Y and then by X, so Rows[Y][X] is the pixel at (X, Y).
  std::vector<std::string> Rows;
  for (int Y = 0; Y < H; ++Y) {
    std::string Row;
    for (int X = 0; X < W; ++X) Row += Letter(C.Pixel(X, Y));
    Rows.push_back(Row);
  }
  return Rows;
}

// A 32-bit bitmap filled with one colour.
std::unique_ptr<TBitmap> Filled(int W, int H, TColor Color = clWhite) {
  auto B = std::make_unique<TBitmap>();
  FillBitmap(*B, W, H, Color);
  return B;
}

// The defaults are a black pen and a yellow brush, which the expected drawings write as K and Y.
void SetPen(TCanvas& C, TPenStyle Style, TColor Color = clBlack) {
  C.Pen.Style = Style;
  C.Pen.Color = Color;
}

void SetBrush(TCanvas& C, TBrushStyle Style, TColor Color = clYellow) {
  C.Brush.Style = Style;
  C.Brush.Color = Color;
}

// Expected must have at least one row, because its first row's length is read as the width.
struct DrawingCase {
  const char* Name;
  std::function<void(TCanvas&)> Draw;
  std::vector<std::string> Expected;  // also gives the surface size
};

// Each case draws on its own new white bitmap, so every dot in an expected drawing is a pixel the
// drawing must not touch.
void CheckDrawings(const std::vector<DrawingCase>& Cases) {
  for (const DrawingCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const int W = static_cast<int>(Case.Expected[0].size());
    const int H = static_cast<int>(Case.Expected.size());
    auto B = Filled(W, H);
    Case.Draw(B->Canvas());
    EXPECT_EQ(Picture(B->Canvas(), W, H), Case.Expected);
  }
}

}  // namespace

// Right and bottom edges are exclusive: Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to
// 4, and its outline lies on those outermost pixels.
TEST(CanvasShapes, RectanglesAndFills) {
  // The dashed pattern runs clockwise around the outline from the top-left corner, with pixels 0-2
  // of each six on: the top row gives KKK...KK, (7, 1) is the ninth pixel and is on, and the
  // bottom row, walked from right to left, turns on again at columns 5 to 3.
  CheckDrawings({
      {"outline inside the edge, inside filled",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.Rectangle(1, 1, 6, 5); },
       {"........",
        ".KKKKK..",
        ".KYYYK..",
        ".KYYYK..",
        ".KKKKK..",
        "........"}},
      {"clear brush keeps the inside",
       [](TCanvas& C) { SetPen(C, psSolid, clRed); SetBrush(C, bsClear); C.Rectangle(1, 1, 6, 5); },
       {"........",
        ".RRRRR..",
        ".R...R..",
        ".R...R..",
        ".RRRRR..",
        "........"}},
      {"clear pen fills the whole rectangle",
       [](TCanvas& C) { SetPen(C, psClear); SetBrush(C, bsSolid); C.Rectangle(1, 1, 6, 5); },
       {"........",
        ".YYYYY..",
        ".YYYYY..",
        ".YYYYY..",
        ".YYYYY..",
        "........"}},
      {"one pixel wide",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.Rectangle(2, 1, 3, 4); },
       {".....",
        "..K..",
        "..K..",
        "..K..",
        "....."}},
      {"empty and reversed rectangles draw nothing",
       [](TCanvas& C) {
         // Each call is degenerate: a zero width, right and bottom given before left and top, and
         // a zero height.
         SetPen(C, psSolid); SetBrush(C, bsSolid);
         C.Rectangle(2, 2, 2, 4); C.Rectangle(3, 1, 1, 3); C.FillRect(Rect(1, 1, 4, 1));
       },
       {".....",
        ".....",
        ".....",
        "....."}},
      {"dashed outline, three on and three off",
       [](TCanvas& C) { SetPen(C, psDash); SetBrush(C, bsClear); C.Rectangle(0, 0, 8, 4); },
       {"KKK...KK.",
        "K......K.",
        "K........",
        "...KKK...",
        "........."}},
      {"fill rectangle: brush only, right and bottom edges exclusive",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid, clBlue); C.FillRect(Rect(1, 1, 4, 3)); },
       {"......",
        ".BBB..",
        ".BBB..",
        "......"}},
      {"fill rectangle with a clear brush draws nothing",
       [](TCanvas& C) { SetBrush(C, bsClear, clBlue); C.FillRect(Rect(0, 0, 4, 3)); },
       {"....",
        "....",
        "...."}},
      {"system colours are resolved",
       [](TCanvas& C) { SetPen(C, psSolid, clWindowText); SetBrush(C, bsSolid, clWindow); C.Rectangle(0, 0, 4, 3); },
       {"KKKK",
        "K..K",
        "KKKK"}},
  });
}

// An outline pixel is a filled pixel that has at least one of its four neighbours outside the
// shape. A corner size of 0 gives a plain rectangle.
TEST(CanvasShapes, EllipsesAndRoundRects) {
  CheckDrawings({
      {"disc, clear pen",
       [](TCanvas& C) { SetPen(C, psClear); SetBrush(C, bsSolid); C.Ellipse(1, 1, 7, 7); },
       {"........",
        "..YYYY..",
        ".YYYYYY.",
        ".YYYYYY.",
        ".YYYYYY.",
        ".YYYYYY.",
        "..YYYY..",
        "........"}},
      {"disc with outline: pixels with a 4-neighbour outside",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.Ellipse(1, 1, 7, 7); },
       {"........",
        "..KKKK..",
        ".KYYYYK.",
        ".KYYYYK.",
        ".KYYYYK.",
        ".KYYYYK.",
        "..KKKK..",
        "........"}},
      {"odd sizes",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.Ellipse(1, 1, 6, 4); },
       {".......",
        "..KKK..",
        ".KYYYK.",
        "..KKK..",
        "......."}},
      {"outline only with a clear brush",
       [](TCanvas& C) { SetPen(C, psSolid, clRed); SetBrush(C, bsClear); C.Ellipse(0, 0, 6, 6); },
       {".RRRR.",
        "R....R",
        "R....R",
        "R....R",
        "R....R",
        ".RRRR."}},
      {"round rectangle",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.RoundRect(0, 0, 8, 6, 4, 4); },
       {".KKKKKK.",
        "KYYYYYYK",
        "KYYYYYYK",
        "KYYYYYYK",
        "KYYYYYYK",
        ".KKKKKK."}},
      {"round rectangle without corners is a rectangle",
       [](TCanvas& C) { SetPen(C, psSolid); SetBrush(C, bsSolid); C.RoundRect(0, 0, 4, 3, 0, 0); },
       {"KKKK",
        "KYYK",
        "KKKK"}},
  });
}

// The pins of the jumper drawing: a circle inscribed in a 6 x 6 box.
TEST(CanvasShapes, EllipseStaysInItsBoxAndIsSymmetric) {
  // Each surface leaves room around the box, so a pixel that spills outside can be seen.
  struct Case {
    TRect Box;
    int SurfaceW, SurfaceH;
  };
  // Boxes with even and odd sides, a single pixel, and a tall box are all covered.
  const Case Cases[] = {{Rect(8, 6, 14, 12), 34, 18}, {Rect(20, 6, 26, 12), 34, 18}, {Rect(0, 0, 65, 65), 65, 65},
                        {Rect(3, 2, 51, 25), 55, 28}, {Rect(1, 1, 2, 2), 3, 3},      {Rect(2, 2, 5, 9), 8, 11}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(::testing::Message() << "box " << K.Box.Left << "," << K.Box.Top << "-" << K.Box.Right << ","
                                      << K.Box.Bottom);
    auto B = Filled(K.SurfaceW, K.SurfaceH);
    TCanvas& C = B->Canvas();
    SetPen(C, psClear);
    SetBrush(C, bsSolid);
    C.Ellipse(K.Box.Left, K.Box.Top, K.Box.Right, K.Box.Bottom);
    bool Left = false, Right = false, Top = false, Bottom = false;
    for (int Y = 0; Y < K.SurfaceH; ++Y) {
      for (int X = 0; X < K.SurfaceW; ++X) {
        const bool In = C.Pixel(X, Y) == clYellow;
        // Every pixel outside the box must keep the white background.
        if (!PtInRect(K.Box, TPoint{X, Y})) {
          EXPECT_FALSE(In) << "spilled at " << X << "," << Y;
          continue;
        }
        // Edges are exclusive, so the mirror of X is Left + Right - 1 - X: for the box 8 to 14,
        // column 8 pairs with 13.
        const int MX = K.Box.Left + K.Box.Right - 1 - X;
        const int MY = K.Box.Top + K.Box.Bottom - 1 - Y;
        EXPECT_EQ(In, C.Pixel(MX, Y) == clYellow) << "not mirrored left-right at " << X << "," << Y;
        EXPECT_EQ(In, C.Pixel(X, MY) == clYellow) << "not mirrored top-bottom at " << X << "," << Y;
        // The flags record that the filled shape reaches the outermost column or row on each side
        // of its box.
        Left |= In && X == K.Box.Left;
        Right |= In && X == K.Box.Right - 1;
        Top |= In && Y == K.Box.Top;
        Bottom |= In && Y == K.Box.Bottom - 1;
      }
    }
    EXPECT_TRUE(Left && Right && Top && Bottom) << "the ellipse does not touch every side of its box";
  }
}

// The base of the jumper drawing: (1, 1)-(33, 17) with 9 x 9 corners on 34 x 18.
TEST(CanvasShapes, RoundRectCornersAndOutline) {
  // The blue background tells the cut corners apart from the grey fill and the black outline.
  auto B = Filled(34, 18, clBlue);
  TCanvas& C = B->Canvas();
  SetPen(C, psSolid, clBlack);
  SetBrush(C, bsSolid, clGrey);
  C.RoundRect(1, 1, 33, 17, 9, 9);

  // The shape covers (1, 1) to (32, 16), so the border one pixel wide around it must stay blue.
  for (int X = 0; X < 34; ++X) {
    EXPECT_EQ(C.Pixel(X, 0), clBlue) << X;
    EXPECT_EQ(C.Pixel(X, 17), clBlue) << X;
  }
  for (int Y = 0; Y < 18; ++Y) {
    EXPECT_EQ(C.Pixel(0, Y), clBlue) << Y;
    EXPECT_EQ(C.Pixel(33, Y), clBlue) << Y;
  }
  struct PixelCase {
    int X, Y;
    TColor Expected;
  };
  const PixelCase Cases[] = {
      // Cut corners keep the background.
      {1, 1, clBlue}, {2, 1, clBlue}, {1, 2, clBlue}, {32, 1, clBlue}, {1, 16, clBlue}, {32, 16, clBlue},
      {2, 2, clBlack},  // the corner curve
      // Straight edges: a one-pixel outline along the inside.
      {16, 1, clBlack}, {16, 16, clBlack}, {1, 8, clBlack}, {32, 8, clBlack},
      {16, 2, clGrey}, {16, 15, clGrey}, {2, 8, clGrey}, {31, 8, clGrey}, {16, 8, clGrey}};
  for (const PixelCase& P : Cases) EXPECT_EQ(C.Pixel(P.X, P.Y), P.Expected) << "at " << P.X << "," << P.Y;

  // Column 33 - X and row 17 - Y mirror the surface about the shape's centre, because the shape
  // spans 1 to 32 and 1 to 16.
  for (int Y = 0; Y < 18; ++Y)
    for (int X = 0; X < 34; ++X) {
      EXPECT_EQ(C.Pixel(X, Y), C.Pixel(33 - X, Y)) << X << "," << Y;
      EXPECT_EQ(C.Pixel(X, Y), C.Pixel(X, 17 - Y)) << X << "," << Y;
    }
}

TEST(CanvasClip, DrawingStaysInsideTheClipAndFollowsTheOrigin) {
  auto Surface = Filled(12, 8);
  TCanvas C;
  // The clip is given in surface coordinates; ClipRect reports it less the origin (2, 1), so it
  // comes back as (1, 1)-(7, 5).
  C.Attach(Surface->Canvas().Surface(), TPoint{2, 1}, Rect(3, 2, 9, 6));
  EXPECT_TRUE(C.ClipRect() == Rect(1, 1, 7, 5));

  SetPen(C, psSolid);
  SetBrush(C, bsSolid);
  // The clip cuts off the surface row 1 and column 2 of this rectangle, so only its right and
  // bottom outline show, in surface column 6 and row 4.
  C.Rectangle(0, 0, 5, 4);  // surface (2, 1)-(7, 5)
  C.SetPixel(7, 4, clRed);  // surface (9, 5): outside the clip
  C.SetPixel(6, 4, clRed);  // surface (8, 5): inside
  SetBrush(C, bsSolid, clBlue);
  // The whole ellipse lies outside the clip, so the blue brush leaves no mark.
  C.Ellipse(20, 20, 30, 30);

  // A second canvas over the same surface reads every pixel, whatever clip the first one has.
  TCanvas Whole;
  Whole.Attach(Surface->Canvas().Surface(), TPoint{0, 0}, Rect(0, 0, 12, 8));
  EXPECT_EQ(Picture(Whole, 12, 8), (std::vector<std::string>{
                                       "............",
                                       "............",
                                       "...YYYK.....",
                                       "...YYYK.....",
                                       "...KKKK.....",
                                       "........R...",
                                       "............",
                                       "............"}));
}

TEST(CanvasClip, ClipIsLimitedToTheSurface) {
  auto Surface = Filled(5, 4);
  TCanvas C;
  // The requested clip is far larger than the 5 x 4 surface and is cut to it.
  C.Attach(Surface->Canvas().Surface(), TPoint{0, 0}, Rect(-10, -10, 100, 100));
  EXPECT_TRUE(C.ClipRect() == Rect(0, 0, 5, 4));
  SetBrush(C, bsSolid, clRed);
  C.FillRect(Rect(-5, -5, 50, 50));
  EXPECT_EQ(Picture(C, 5, 4), (std::vector<std::string>(4, "RRRRR")));
}

TEST(CanvasPixels, ReadAndWrite) {
  auto Surface = Filled(6, 4);
  TCanvas C;
  EXPECT_EQ(C.Pixel(0, 0), clNone);  // no surface
  C.SetPixel(0, 0, clRed);            // no surface: nothing happens
  // The origin is (1, 0), so the canvas clip is (-1, 0)-(3, 4) in its own coordinates.
  C.Attach(Surface->Canvas().Surface(), TPoint{1, 0}, Rect(0, 0, 4, 4));

  struct Case {
    int X, Y;
    TColor Written, Read;
  };
  // Writes are clipped, but reads are not: (3, 1) lands on surface (4, 1), outside the clip, so
  // the red write is dropped and the read returns the white beneath it. Only points off the 6 x 4
  // surface read as clNone.
  const Case Cases[] = {
      {0, 0, RGB(1, 2, 3), RGB(1, 2, 3)},           // surface (1, 0)
      {2, 3, clBtnFace, RGB(240, 240, 240)},        // system colours resolved
      {3, 1, clRed, clWhite},                       // surface (4, 1): outside the clip
      {-1, 2, clBlue, clBlue},                      // surface (0, 2): inside
      {5, 0, clRed, clNone},                        // off the surface
      {-2, 0, clRed, clNone},
      {0, 4, clRed, clNone},
  };
  for (const Case& K : Cases) {
    C.SetPixel(K.X, K.Y, K.Written);
    EXPECT_EQ(C.Pixel(K.X, K.Y), K.Read) << "at " << K.X << "," << K.Y;
  }
}

TEST(CanvasColors, ColorToRGB) {
  struct Case {
    TColor In, Out;
  };
  const Case Cases[] = {{clBtnFace, RGB(240, 240, 240)}, {clWindow, clWhite}, {clWindowText, clBlack},
                        {clBtnText, clBlack},            {clNone, clNone},    {RGB(1, 2, 3), RGB(1, 2, 3)},
                        {clMaroon, clMaroon}};
  for (const Case& K : Cases) EXPECT_EQ(ColorToRGB(K.In), K.Out) << std::hex << K.In;
  // Whatever system colour 3 resolves to, it must have equal red, green and blue values.
  const TColor Other = ColorToRGB(SystemColor(3));
  EXPECT_TRUE(GetRValue(Other) == GetGValue(Other) && GetGValue(Other) == GetBValue(Other)) << "not a grey";
}

TEST(CanvasColors, IntersectRect) {
  struct Case {
    TRect A, B, Expected;
  };
  // When two rectangles share no pixel, the result is a default TRect.
  const Case Cases[] = {{Rect(0, 0, 10, 10), Rect(5, 2, 20, 8), Rect(5, 2, 10, 8)},
                        {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), TRect{}},  // touching edges share no pixel
                        {Rect(-5, -5, 5, 5), Rect(0, 0, 3, 3), Rect(0, 0, 3, 3)},
                        {Rect(0, 0, 4, 4), Rect(6, 6, 8, 8), TRect{}}};
  for (const Case& K : Cases) EXPECT_TRUE(IntersectRect(K.A, K.B) == K.Expected);
}

// Character heights at 96 dpi: 8 points is 11 pixels.
TEST(CanvasFont, PixelHeight) {
  struct SizeCase {
    int Size, Pixels;
  };
  // The pixel height is the point size times 96/72, rounded to the nearest whole pixel: 8 gives
  // 10.67 and so 11, and 10 gives 13.33 and so 13.
  const SizeCase Sizes[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {18, 24}};
  for (const SizeCase& K : Sizes) {
    TFont F;
    F.Size = K.Size;
    EXPECT_EQ(F.PixelHeight(), K.Pixels) << K.Size << " pt";
  }
  struct HeightCase {
    int Height, Size;
  };
  // A height maps back to a point size whatever its sign: 13 pixels give 9.75 points, rounded to
  // 10, and both 11 and -11 give 8.
  const HeightCase Heights[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-24, 18}, {11, 8}, {16, 12}};
  for (const HeightCase& K : Heights) {
    TFont F;
    F.SetHeight(K.Height);
    EXPECT_EQ(F.Size, K.Size) << "height " << K.Height;
  }
}

// Every requested face becomes DejaVu Sans at the font's pixel height. Antialiasing is switched
// off, which is what lets the text tests expect exact colours.
TEST(CanvasFont, QtFontUsesAnInstalledFaceAtThePixelSize) {
  struct Case {
    const char* Name;
    int Size;
    unsigned Style;
  };
  const Case Cases[] = {{"MS Sans Serif", 8, 0}, {"Tahoma", 18, fsBold}, {"Verdana", 12, fsBold | fsItalic},
                        {"DejaVu Sans", 10, fsUnderline}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TFont F;
    F.Name = K.Name;
    F.Size = K.Size;
    F.Style = K.Style;
    const QFont Q = ToQFont(F);
    EXPECT_EQ(Q.family().toStdString(), "DejaVu Sans");
    EXPECT_EQ(Q.pixelSize(), F.PixelHeight());
    EXPECT_EQ(Q.bold(), (K.Style & fsBold) != 0);
    EXPECT_EQ(Q.italic(), (K.Style & fsItalic) != 0);
    EXPECT_EQ(Q.underline(), (K.Style & fsUnderline) != 0);
    EXPECT_TRUE(Q.styleStrategy() & QFont::NoAntialias);
  }
  // Both a plain colour and a system colour convert to the matching colour.
  EXPECT_EQ(ToQColor(RGB(10, 20, 30)), QColor(10, 20, 30));
  EXPECT_EQ(ToQColor(clBtnFace), QColor(240, 240, 240));
}

TEST(CanvasText, MeasuresWithoutASurface) {
  TCanvas C;
  EXPECT_GT(C.TextWidth("A"), 0);
  EXPECT_EQ(C.TextWidth(""), 0);
  // The text height is greater than the font's pixel height.
  EXPECT_GT(C.TextHeight("A"), C.Font.PixelHeight());
  EXPECT_GT(C.TextWidth("AAAA"), C.TextWidth("AA"));
  // UTF-8: one character, narrower than the two that a Latin-1 reading would see.
  EXPECT_GT(C.TextWidth("\xC3\xA9"), 0);
  EXPECT_LT(C.TextWidth("\xC3\xA9"), C.TextWidth("\xC3\x83\xC2\xA9"));
}

// Each case draws white text on a blue surface and checks every pixel: outside the measured extent
// it must stay blue, and inside it must be white or the background.
TEST(CanvasText, DrawnWithinItsExtentInExactColours) {
  struct Case {
    const char* Name;
    int Size;
    unsigned Style;
    TBrushStyle Brush;
    const char* Text;
  };
  const Case Cases[] = {{"MS Sans Serif", 8, 0, bsClear, "ON"},
                        {"MS Sans Serif", 8, 0, bsSolid, "Hgjy 9"},
                        {"Tahoma", 18, fsBold, bsClear, "IRQ"},
                        {"Verdana", 12, fsBold, bsSolid, "Wq_"}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(::testing::Message() << K.Name << " " << K.Text);
    auto B = Filled(80, 40, clBlue);
    TCanvas& C = B->Canvas();
    C.Font.Name = K.Name;
    C.Font.Size = K.Size;
    C.Font.Style = K.Style;
    C.Font.Color = clWhite;
    SetBrush(C, K.Brush, clRed);
    // Bounds takes a corner, a width and a height, so the extent is the measured text placed at
    // (5, 3).
    const TRect Extent = Bounds(5, 3, C.TextWidth(K.Text), C.TextHeight(K.Text));
    // The extent must fit inside the 80 x 40 surface, so that the check for pixels outside it
    // covers all four sides.
    ASSERT_LT(Extent.Right, 80);
    ASSERT_LT(Extent.Bottom, 40);
    C.TextOut(Extent.Left, Extent.Top, K.Text);

    int TextPixels = 0, Background = 0;
    for (int Y = 0; Y < 40; ++Y) {
      for (int X = 0; X < 80; ++X) {
        const TColor P = C.Pixel(X, Y);
        if (!PtInRect(Extent, TPoint{X, Y})) {
          EXPECT_EQ(P, clBlue) << "outside the extent at " << X << "," << Y;
          continue;
        }
        if (P == clWhite) ++TextPixels;
        else if (P == (K.Brush == bsSolid ? clRed : clBlue)) ++Background;
        else ADD_FAILURE() << "an in-between colour at " << X << "," << Y << ": " << std::hex << P;
      }
    }
    EXPECT_GT(TextPixels, 10);
    EXPECT_GT(Background, TextPixels);  // a clear brush left the pixels between the glyphs
  }
}

TEST(CanvasText, TopLeftCornerAtThePoint) {
  auto B = Filled(40, 30);
  TCanvas& C = B->Canvas();
  SetBrush(C, bsClear);
  C.Font.Color = clBlack;
  C.TextOut(10, 8, "H");
  // "H" fills its cell's height from the cap line to the baseline: its top stem lies
  // within the first half of the text height, its lowest pixel above the descent.
  int MinX = 40, MinY = 30, MaxY = -1;
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X)
      if (C.Pixel(X, Y) == clBlack) {
        MinX = std::min(MinX, X);
        MinY = std::min(MinY, Y);
        MaxY = std::max(MaxY, Y);
      }
  // The left side bearing of "H" may push its first stem up to two pixels right of the point.
  EXPECT_GE(MinX, 10);
  EXPECT_LE(MinX, 12);
  EXPECT_GE(MinY, 8);
  EXPECT_LE(MinY, 8 + C.TextHeight("H") / 2);
  EXPECT_LT(MaxY, 8 + C.TextHeight("H") - 1);
}

TEST(CanvasText, ClippedAndOn24BitSurfaces) {
  auto B = std::make_unique<TBitmap>();
  // The format is set before the size, so the text is drawn on a surface of three bytes per pixel.
  B->SetPixelFormat(pf24bit);
  B->SetSize(40, 20);
  TCanvas& C = B->Canvas();
  SetBrush(C, bsSolid, clYellow);
  C.FillRect(Rect(0, 0, 40, 20));
  C.Font.Color = clBlack;
  SetBrush(C, bsClear);
  C.TextOut(2, 2, "HH");
  int Black = 0;
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 40; ++X) Black += C.Pixel(X, Y) == clBlack;
  EXPECT_GT(Black, 10);

  auto Surface = Filled(40, 20);
  TCanvas Clipped;
  // The clip ends at column 6, so the columns from 6 onwards must stay white even under the text's
  // solid red background.
  Clipped.Attach(Surface->Canvas().Surface(), TPoint{0, 0}, Rect(0, 0, 6, 20));
  Clipped.Font.Color = clBlack;
  SetBrush(Clipped, bsSolid, clRed);
  Clipped.TextOut(2, 2, "HHHH");
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 6; X < 40; ++X) EXPECT_EQ(Clipped.Pixel(X, Y), clWhite) << X << "," << Y;
  // The background fills the text cell right up to the clip edge, starting at the text's top row.
  EXPECT_EQ(Clipped.Pixel(5, 2), clRed);
}

namespace {

// Red follows X and green follows Y, so in the small bitmaps these tests use every pixel has its
// own colour, and a pixel that lands in the wrong place is caught.
TColor Pattern(int X, int Y) { return RGB(10 + X * 7, 20 + Y * 9, 200 - X - Y); }

// The format is set before the size, and then every pixel gets its pattern colour.
std::unique_ptr<TBitmap> Patterned(int W, int H, TPixelFormat Format = pf32bit) {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(Format);
  B->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B->Canvas().SetPixel(X, Y, Pattern(X, Y));
  return B;
}

}  // namespace

TEST(CanvasCopy, CopyRectSameSizeAndScaled) {
  struct Case {
    const char* Name;
    TRect Dest, Source;
    // The source pixel that lands on the destination pixel, or false where nothing lands.
    std::function<bool(int X, int Y, TPoint& From)> Map;
  };
  // For example, when doubled, destination pixel (5, 3) takes source ((5-1)/2, (3-1)/2) = (2, 1).
  // When halved, destination (1, 0) takes source (3, 1) from its 2 x 2 block. A source starting at
  // (4, 2) on the 6 x 4 surface has only 2 x 2 real pixels to give.
  const Case Cases[] = {
      {"same size", Bounds(3, 2, 6, 4), Bounds(0, 0, 6, 4),
       [](int X, int Y, TPoint& F) { F = {X - 3, Y - 2}; return PtInRect(Bounds(3, 2, 6, 4), {X, Y}); }},
      {"same size, part of the source", Bounds(0, 0, 3, 2), Bounds(2, 1, 3, 2),
       [](int X, int Y, TPoint& F) { F = {X + 2, Y + 1}; return X < 3 && Y < 2; }},
      {"source partly off its surface", Bounds(0, 0, 4, 4), Bounds(4, 2, 4, 4),
       [](int X, int Y, TPoint& F) { F = {X + 4, Y + 2}; return X < 2 && Y < 2; }},
      {"dest partly off the surface", Bounds(-2, -1, 6, 4), Bounds(0, 0, 6, 4),
       [](int X, int Y, TPoint& F) { F = {X + 2, Y + 1}; return X < 4 && Y < 3; }},
      {"doubled", Bounds(1, 1, 12, 8), Bounds(0, 0, 6, 4),
       [](int X, int Y, TPoint& F) { F = {(X - 1) / 2, (Y - 1) / 2}; return PtInRect(Bounds(1, 1, 12, 8), {X, Y}); }},
      {"halved: the pixel under each centre", Bounds(0, 0, 3, 2), Bounds(0, 0, 6, 4),
       [](int X, int Y, TPoint& F) { F = {2 * X + 1, 2 * Y + 1}; return X < 3 && Y < 2; }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Source = Patterned(6, 4);
    auto Dest = Filled(14, 10);
    Dest->Canvas().CopyRect(K.Dest, Source->Canvas(), K.Source);
    for (int Y = 0; Y < 10; ++Y)
      for (int X = 0; X < 14; ++X) {
        TPoint From;
        // Where Map returns false, nothing may land, and the destination keeps its white.
        const TColor Expected = K.Map(X, Y, From) ? Pattern(From.x, From.y) : clWhite;
        EXPECT_EQ(Dest->Canvas().Pixel(X, Y), Expected) << "at " << X << "," << Y;
      }
  }
}

// A copy within one surface must give the same result as copying from an untouched twin, even when
// the source and the destination overlap.
TEST(CanvasCopy, OverlappingCopiesOnOneSurface) {
  struct Case {
    const char* Name;
    TRect Dest, Source;
  };
  const Case Cases[] = {{"to the right", Bounds(2, 1, 6, 2), Bounds(0, 0, 6, 2)},
                        {"to the left", Bounds(0, 0, 6, 2), Bounds(2, 1, 6, 2)},
                        {"scaled over itself", Bounds(0, 0, 8, 4), Bounds(1, 1, 4, 2)}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto B = Patterned(8, 4);
    auto Original = Patterned(8, 4);
    auto Expected = Patterned(8, 4);
    Expected->Canvas().CopyRect(K.Dest, Original->Canvas(), K.Source);
    B->Canvas().CopyRect(K.Dest, B->Canvas(), K.Source);
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 8; ++X) EXPECT_EQ(B->Canvas().Pixel(X, Y), Expected->Canvas().Pixel(X, Y)) << X << "," << Y;
  }
}

TEST(CanvasCopy, BitBltReplacesPixelsWithinTheClip) {
  auto Source = Patterned(6, 4);
  auto Surface = Filled(10, 6);
  TCanvas Dest;
  // The origin is (1, 1) and the surface clip is (0, 0)-(6, 6), so drawing at canvas (2, 1) lands
  // on surface (3, 2).
  Dest.Attach(Surface->Canvas().Surface(), TPoint{1, 1}, Rect(0, 0, 6, 6));
  BitBlt(Dest, 2, 1, 4, 3, Source->Canvas(), 1, 0);  // surface (3, 2)-(7, 5), clipped at column 6
  TCanvas Whole;
  Whole.Attach(Surface->Canvas().Surface(), TPoint{0, 0}, Rect(0, 0, 10, 6));
  for (int Y = 0; Y < 6; ++Y)
    for (int X = 0; X < 10; ++X) {
      const bool Copied = X >= 3 && X < 6 && Y >= 2 && Y < 5;
      // Surface column 3 takes source column 1, the source X given to BitBlt; the clip cuts the
      // fourth column.
      EXPECT_EQ(Whole.Pixel(X, Y), Copied ? Pattern(X - 3 + 1, Y - 2) : clWhite) << X << "," << Y;
    }
}

TEST(CanvasCopy, DrawAndStretchDrawBetweenPixelFormats) {
  struct Case {
    const char* Name;
    TPixelFormat From, To;
    bool Stretch;
  };
  const Case Cases[] = {{"24 to 32", pf24bit, pf32bit, false}, {"32 to 24", pf32bit, pf24bit, false},
                        {"24 to 24", pf24bit, pf24bit, false}, {"24 to 32 stretched", pf24bit, pf32bit, true},
                        {"32 to 32 stretched", pf32bit, pf32bit, true}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Source = Patterned(3, 2, K.From);
    auto Dest = std::make_unique<TBitmap>();
    Dest->SetPixelFormat(K.To);
    Dest->SetSize(8, 6);
    TCanvas& C = Dest->Canvas();
    SetBrush(C, bsSolid, clWhite);
    C.FillRect(Rect(0, 0, 8, 6));
    if (K.Stretch)
      C.StretchDraw(Bounds(1, 1, 6, 4), Source.get());
    else
      C.Draw(1, 1, Source.get());
    // When stretched, 3 x 2 becomes 6 x 4, so destination (X, Y) takes source ((X-1)/2, (Y-1)/2).
    const int Scale = K.Stretch ? 2 : 1;
    for (int Y = 0; Y < 6; ++Y)
      for (int X = 0; X < 8; ++X) {
        const bool In = PtInRect(Bounds(1, 1, 3 * Scale, 2 * Scale), {X, Y});
        EXPECT_EQ(C.Pixel(X, Y), In ? Pattern((X - 1) / Scale, (Y - 1) / Scale) : clWhite) << X << "," << Y;
      }
  }
}

TEST(CanvasCopy, EmptyGraphicsDrawNothing) {
  auto Dest = Filled(4, 4);
  TBitmap Empty;
  TBitmap NoHeight;
  NoHeight.SetWidth(3);
  // Covered here: an empty bitmap, a bitmap with width but no height, a null graphic and a copy
  // from an empty canvas. None of them may change the white destination.
  Dest->Canvas().Draw(0, 0, &Empty);
  Dest->Canvas().StretchDraw(Rect(0, 0, 4, 4), &NoHeight);
  Dest->Canvas().Draw(0, 0, nullptr);
  Dest->Canvas().CopyRect(Rect(0, 0, 4, 4), Empty.Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(Picture(Dest->Canvas(), 4, 4), (std::vector<std::string>(4, "....")));
}

// The card picture is drawn one to one on every paint of the main window.
TEST(CanvasCopy, LargeSameSizeDraw) {
  auto Card = Patterned(600, 362, pf24bit);
  auto Window = Filled(610, 370);
  Window->Canvas().Draw(5, 4, Card.get());
  // The probes are the card's four corners and its centre.
  const TPoint Probes[] = {{0, 0}, {599, 0}, {0, 361}, {599, 361}, {300, 181}};
  for (TPoint P : Probes) EXPECT_EQ(Window->Canvas().Pixel(P.x + 5, P.y + 4), Pattern(P.x, P.y)) << P.x << "," << P.y;
  // Column 605 lies just past the card's right edge (5 + 600), and row 366 just below it (4 +
  // 362).
  EXPECT_EQ(Window->Canvas().Pixel(605, 4), clWhite);
  EXPECT_EQ(Window->Canvas().Pixel(5, 366), clWhite);
}

// ---------------------------------------------------------------- displays at other scales

namespace {

// These scales are 125 % to 300 %.
constexpr double Scales[] = {1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// A canvas at Scale over a fresh white surface of W x H device pixels, the drawing
// lying Offset logical pixels from its window's corner.
struct ScaledCanvas {
  ScaledCanvas(int W, int H, double Scale, TPoint Offset = TPoint{}) : Surface(Filled(W, H)) {
    const TDeviceMap Map{TPoint{-ScaleEdge(Offset.x, Scale), -ScaleEdge(Offset.y, Scale)}, Offset, Scale};
    // The clip covers the whole W x H surface.
    C.Attach(Surface->Canvas().Surface(), Map, Rect(0, 0, W, H));
  }
  // Reads the surface directly in device pixels, without the canvas's scaled map.
  TColor Device(int X, int Y) const { return Surface->Canvas().Pixel(X, Y); }
  std::unique_ptr<TBitmap> Surface;
  TCanvas C;
};

}  // namespace

TEST(CanvasScale, EdgesRoundHalvesUpAndLinesAreWholeDevicePixels) {
  struct Case {
    double Scale;
    std::vector<int> Edges;  // of logical pixels 0 to 5
    int Line;
  };
  // ScaleEdge rounds V times Scale with halves up: 1.25 x 2 = 2.5 gives 3, and 0.75 x 2 = 1.5
  // gives 2. LineWidth is the scale rounded the same way, so 1.5 gives 2 and 2.5 gives 3.
  const Case Cases[] = {{1.0, {0, 1, 2, 3, 4, 5}, 1},   {1.25, {0, 1, 3, 4, 5, 6}, 1},
                        {1.5, {0, 2, 3, 5, 6, 8}, 2},   {1.75, {0, 2, 4, 5, 7, 9}, 2},
                        {2.0, {0, 2, 4, 6, 8, 10}, 2},  {2.5, {0, 3, 5, 8, 10, 13}, 3},
                        {3.0, {0, 3, 6, 9, 12, 15}, 3}, {0.75, {0, 1, 2, 2, 3, 4}, 1}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Scale);
    std::vector<int> Edges;
    for (int V = 0; V < 6; ++V) Edges.push_back(ScaleEdge(V, K.Scale));
    EXPECT_EQ(Edges, K.Edges);
    EXPECT_EQ(LineWidth(K.Scale), K.Line);
  }
}

// Shapes that share an edge in logical pixels share it on the device: a row of logical
// pixels in turn red and blue covers the device row without a gap or an overlap, each
// logical pixel on the device pixels between its edges, wherever the drawing lies.
TEST(CanvasScale, NeighboursShareTheirEdges) {
  for (double Scale : Scales) {
    for (TPoint Offset : {TPoint{0, 0}, TPoint{1, 3}, TPoint{7, 2}}) {
      SCOPED_TRACE(::testing::Message() << Scale << " at " << Offset.x << "," << Offset.y);
      ScaledCanvas S(40, 8, Scale, Offset);
      for (int X = 0; X < 10; ++X) {
        SetBrush(S.C, bsSolid, X % 2 ? clBlue : clRed);
        S.C.FillRect(Rect(X, 0, X + 1, 1));
      }
      // First is the device column where logical pixel 0 begins.
      const int First = S.C.Map().X(0);
      for (int D = 0; D < 40; ++D) {
        // A device column belongs to the largest logical L whose left edge is not past it. At 1.5
        // with edges 0, 2, 3, 5, column 2 is logical 1 and comes out blue. Columns before First
        // get -1, which means white.
        const int Logical = D < First ? -1 : [&] {
          int L = 0;
          while (S.C.Map().X(L + 1) <= D) ++L;
          return L;
        }();
        const TColor Expected = Logical < 0 || Logical >= 10 ? clWhite : Logical % 2 ? clBlue : clRed;
        EXPECT_EQ(S.Device(D, 0), Expected) << "device column " << D;
      }
      // The device width of the whole row is the difference of its edges, not ten separately
      // rounded widths.
      EXPECT_EQ(S.C.DeviceRect(Rect(0, 0, 10, 1)).Width(), S.C.Map().X(10) - First);
    }
  }
}

// Outlines are a whole number of device pixels wide, the same on every side, for the
// rectangles, round rectangles and ellipses alike.
TEST(CanvasScale, OutlinesAreWholeDevicePixelsWide) {
  for (double Scale : Scales) {
    SCOPED_TRACE(Scale);
    const int Line = LineWidth(Scale);
    using Draw = std::function<void(TCanvas&)>;
    const std::pair<const char*, Draw> Shapes[] = {
        {"rectangle", [](TCanvas& C) { C.Rectangle(1, 1, 11, 9); }},
        {"round rectangle", [](TCanvas& C) { C.RoundRect(1, 1, 11, 9, 4, 4); }},
        {"ellipse", [](TCanvas& C) { C.Ellipse(1, 1, 11, 9); }},
    };
    for (const auto& [Name, Shape] : Shapes) {
      SCOPED_TRACE(Name);
      ScaledCanvas S(40, 30, Scale);
      SetPen(S.C, psSolid);
      SetBrush(S.C, bsSolid);
      Shape(S.C);
      // D is the shape's device rectangle. The probes go from the middle of each side inwards,
      // where the sides of the ellipse and the round rectangle are straight.
      const TRect D = S.C.Map().Map(Rect(1, 1, 11, 9));
      const int MidX = (D.Left + D.Right) / 2, MidY = (D.Top + D.Bottom) / 2;
      // From each side towards the middle: the outline, then the brush.
      for (int I = 0; I < Line; ++I) {
        EXPECT_EQ(S.Device(D.Left + I, MidY), clBlack);
        EXPECT_EQ(S.Device(D.Right - 1 - I, MidY), clBlack);
        EXPECT_EQ(S.Device(MidX, D.Top + I), clBlack);
        EXPECT_EQ(S.Device(MidX, D.Bottom - 1 - I), clBlack);
      }
      // The first pixel past the outline carries the brush, on each side.
      EXPECT_EQ(S.Device(D.Left + Line, MidY), clYellow);
      EXPECT_EQ(S.Device(D.Right - 1 - Line, MidY), clYellow);
      EXPECT_EQ(S.Device(MidX, D.Top + Line), clYellow);
      EXPECT_EQ(S.Device(MidX, D.Bottom - 1 - Line), clYellow);
      // The pixels just outside the left edge and the exclusive right edge stay white.
      EXPECT_EQ(S.Device(D.Left - 1, MidY), clWhite);
      EXPECT_EQ(S.Device(D.Right, MidY), clWhite);
    }
  }
}

// Text on a scaled canvas is drawn with the font at its device size, exactly as a
// canvas of device pixels draws the font at that size (or a pixel or two smaller, see
// below); it is not the text of 100 % enlarged.
TEST(CanvasScale, TextIsDrawnWithTheFontAtItsDeviceSize) {
  struct Case {
    double Scale;
    int PixelHeight;
  };
  // The comparison loop sets Scale to Size / 11.0, taking 11 as the unscaled height; 17 is 11 x
  // 1.5 = 16.5 rounded up, and 22 is 11 x 2.
  for (const Case& K : {Case{1.5, 17}, Case{2.0, 22}}) {
    SCOPED_TRACE(K.Scale);
    TFont Font;
    Font.Color = clBlack;
    Font.Scale = K.Scale;
    EXPECT_EQ(Font.PixelHeight(), K.PixelHeight);
    ScaledCanvas S(80, 50, K.Scale);
    S.C.Font.Color = clBlack;
    SetBrush(S.C, bsClear);
    S.C.TextOut(2, 1, "A3g");
    auto Ink = [](const TCanvas& C, int X, int Y) { return C.Pixel(X, Y) == clBlack; };
    int Pixels = 0;
    for (int Y = 0; Y < 50; ++Y)
      for (int X = 0; X < 80; ++X) Pixels += Ink(S.Surface->Canvas(), X, Y);
    EXPECT_GT(Pixels, 60);
    // The same as the font drawn at one of its device sizes.
    bool Same = false;
    // The loop tries heights from the device size down to just above seven eighths of it: 17, 16
    // and 15 at 1.5, and 22, 21 and 20 at 2.0.
    for (int Size = K.PixelHeight; Size > K.PixelHeight * 7 / 8 && !Same; --Size) {
      auto Device = Filled(80, 50);
      Device->Canvas().Font = Font;
      Device->Canvas().Font.Scale = Size / 11.0;
      SetBrush(Device->Canvas(), bsClear);
      // The unscaled canvas draws at the device position of logical (2, 1): at 1.5 that is (3, 2).
      Device->Canvas().TextOut(ScaleEdge(2, K.Scale), ScaleEdge(1, K.Scale), "A3g");
      int Differs = 0;
      for (int Y = 0; Y < 50; ++Y)
        for (int X = 0; X < 80; ++X) Differs += Ink(S.Surface->Canvas(), X, Y) != Ink(Device->Canvas(), X, Y);
      // A match needs every ink pixel to agree exactly.
      Same = Differs == 0;
    }
    EXPECT_TRUE(Same);
    // Not the text of 100 % enlarged pixel by pixel.
    auto Plain = Filled(40, 25);
    Plain->Canvas().Font.Color = clBlack;
    SetBrush(Plain->Canvas(), bsClear);
    Plain->Canvas().TextOut(2, 1, "A3g");
    int LikeEnlarged = 0;
    for (int Y = 0; Y < 50; ++Y)
      for (int X = 0; X < 80; ++X) {
        // Truncating maps each device pixel back to a logical pixel: at 1.5, device column 4
        // becomes logical column 2. If all 4000 pixels matched, the scaled text would be the 100 %
        // text enlarged.
        const int LX = static_cast<int>(X / K.Scale), LY = static_cast<int>(Y / K.Scale);
        LikeEnlarged += Ink(S.Surface->Canvas(), X, Y) == Ink(Plain->Canvas(), LX, LY);
      }
    EXPECT_LT(LikeEnlarged, 80 * 50);
  }
}

// Controls are laid out by text measured at the font's own size, a label sized to its
// text for one. On a scaled display the glyphs at the device size, hinted, may come out
// wider than that measure scaled; the text is then drawn a pixel or two smaller, so that
// it is not cut off at the control's edge.
TEST(CanvasScale, TextStaysWithinTheDevicePixelsOfItsMeasuredWidth) {
  for (double Scale : Scales) {
    for (const char* Text : {"IRQ10", "Straight A9", "Base address", "ON", "How to use this program", "LD"}) {
      SCOPED_TRACE(::testing::Message() << Scale << " " << Text);
      ScaledCanvas S(500, 60, Scale, TPoint{3, 0});
      S.C.Font.Color = clBlack;
      SetBrush(S.C, bsClear);
      S.C.TextOut(5, 2, Text);
      // Left and Right are the device edges of the logical span that TextWidth measures, starting
      // at x = 5.
      const int Left = S.C.Map().X(5), Right = S.C.Map().X(5 + S.C.TextWidth(Text));
      int First = 500, Last = -1;
      for (int Y = 0; Y < 60; ++Y)
        for (int X = 0; X < 500; ++X)
          if (S.Device(X, Y) == clBlack) {
            First = std::min(First, X);
            Last = std::max(Last, X);
          }
      EXPECT_GE(First, Left);
      EXPECT_LT(Last, Right);
      // The ink must also span more than three quarters of that width, so a font shrunk far too
      // much fails as well.
      EXPECT_GT(Last - First, (Right - Left) * 3 / 4);  // and no smaller than it needs to be
    }
  }
}

TEST(CanvasScale, PixelsAndCopiesFollowTheMap) {
  for (double Scale : {1.5, 2.0}) {
    SCOPED_TRACE(Scale);
    // A logical pixel set is every device pixel between its edges.
    ScaledCanvas S(20, 20, Scale, TPoint{1, 1});
    S.C.SetPixel(2, 3, clRed);
    // D holds every device pixel of logical pixel (2, 3), and only these may turn red.
    const TRect D = S.C.Map().Map(Rect(2, 3, 3, 4));
    for (int Y = 0; Y < 20; ++Y)
      for (int X = 0; X < 20; ++X) EXPECT_EQ(S.Device(X, Y), PtInRect(D, {X, Y}) ? clRed : clWhite) << X << "," << Y;
    EXPECT_EQ(S.C.Pixel(2, 3), clRed);
    EXPECT_EQ(S.C.Pixel(3, 3), clWhite);
    // A picture of device pixels goes on one to one where its corner lands; copying the
    // device pixels of a logical area into a picture of their size takes them one to one.
    auto Picture = Patterned(5, 4);
    ScaledCanvas T(20, 20, Scale, TPoint{1, 1});
    // The picture is not scaled: its pixels go on one to one, from the device position of logical
    // (2, 1).
    T.C.DrawUnscaled(2, 1, Picture.get());
    const TPoint At{T.C.Map().X(2), T.C.Map().Y(1)};
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 5; ++X) EXPECT_EQ(T.Device(At.x + X, At.y + Y), Pattern(X, Y));
    // Area is the device rectangle of logical (2, 1)-(5, 3), and the copy is sized to it, so each
    // copied pixel can be compared with the device pixel at the same offset.
    const TRect Area = T.C.DeviceRect(Rect(2, 1, 5, 3));
    auto Copy = Filled(Area.Width(), Area.Height());
    Copy->Canvas().CopyRect(Rect(0, 0, Area.Width(), Area.Height()), T.C, Rect(2, 1, 5, 3));
    for (int Y = 0; Y < Area.Height(); ++Y)
      for (int X = 0; X < Area.Width(); ++X)
        EXPECT_EQ(Copy->Canvas().Pixel(X, Y), T.Device(T.C.Map().X(2) + X, T.C.Map().Y(1) + Y));
  }
}

TEST(CanvasScale, SmoothScalingAveragesThePixelsUnderEachPixel) {
  struct Case {
    const char* Name;
    int SW, SH, DW, DH;
    std::vector<int> Source;    // grey values, row by row
    std::vector<int> Expected;  // grey values, row by row
  };
  // Halving averages each 2 x 2 block: (0 + 100 + 20 + 60) / 4 = 45. From three to two, the first
  // pixel is (30 x 1 + 90 x 0.5) / 1.5 = 50.
  const Case Cases[] = {
      {"halved", 4, 2, 2, 1, {0, 100, 200, 40, 20, 60, 0, 0}, {45, 60}},
      // Three to two: each new pixel takes one old pixel whole and half its neighbour.
      {"two thirds", 3, 1, 2, 1, {30, 90, 0}, {50, 30}},
      {"same size", 2, 1, 2, 1, {7, 9}, {7, 9}},
      // A half is rounded up.
      {"a half rounds up", 2, 1, 1, 1, {0, 1}, {1}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Source = Filled(K.SW, K.SH);
    for (int I = 0; I < K.SW * K.SH; ++I) {
      const int V = K.Source[static_cast<size_t>(I)];
      Source->Canvas().SetPixel(I % K.SW, I / K.SW, RGB(V, V, V));
    }
    auto Dest = Filled(K.DW, K.DH);
    // Both sizes come from the surfaces themselves, the destination from Filled(DW, DH) and the
    // source from Filled(SW, SH).
    surface::ScaleSmoothly(*Dest->Canvas().Surface(), *Source->Canvas().Surface());
    for (int I = 0; I < K.DW * K.DH; ++I) {
      const int V = K.Expected[static_cast<size_t>(I)];
      EXPECT_EQ(Dest->Canvas().Pixel(I % K.DW, I / K.DW), RGB(V, V, V)) << I;
    }
  }
}
