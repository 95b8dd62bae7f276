// The panel's own drawing: its bevels and its colour, at 100 % and on scaled displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "toolkit/Panel.h"

namespace {

constexpr TColor Fill = RGB(10, 150, 90);

// One letter a colour along a line of pixels: L light, D dark, F the panel's colour.
std::string Letters(const std::vector<TColor>& Line) {
  std::string S;
  for (TColor C : Line) S += C == clWhite ? 'L' : C == clGray ? 'D' : C == Fill ? 'F' : '?';
  return S;
}

}  // namespace

// Each bevel ring is a line wide, a whole number of device pixels, light above and on
// the left and dark below and on the right (the other way round when lowered); the
// inner bevel lies inside the outer one.
TEST(PanelTest, BevelRingsAreALineWideAtEveryScale) {
  struct Case {
    double Scale;
    TBevelCut Outer, Inner;
    int Width;
    const char* FromTheLeft;   // the middle row, from the left edge in
    const char* FromTheRight;  // and from the right edge in
  };
  const Case Cases[] = {
      {1.0, bvRaised, bvNone, 1, "LFFFF", "DFFFF"},
      {1.0, bvLowered, bvRaised, 1, "DLFFF", "LDFFF"},
      {1.0, bvRaised, bvNone, 2, "LLFFF", "DDFFF"},
      {1.5, bvRaised, bvNone, 1, "LLFFF", "DDFFF"},
      {1.5, bvLowered, bvRaised, 1, "DDLLF", "LLDDF"},
      {2.0, bvRaised, bvLowered, 1, "LLDDF", "DDLLF"},
      {2.5, bvRaised, bvNone, 2, "LLLLLLF", "DDDDDDF"},
      {3.0, bvSpace, bvRaised, 1, "FFFLLLF", "FFFDDDF"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Scale << " outer " << int(C.Outer) << " inner " << int(C.Inner)
                                      << " width " << C.Width);
    TPanel Panel(nullptr);
    Panel.SetBounds(0, 0, 40, 20);
    Panel.SetColor(Fill);
    Panel.SetBevelOuter(C.Outer);
    Panel.SetBevelInner(C.Inner);
    Panel.SetBevelWidth(C.Width);
    TBitmap Surface;
    PaintOffScreenScaled(Panel, Surface, clBlack, C.Scale);
    const int W = Surface.Width(), H = Surface.Height();
    const size_t N = std::string(C.FromTheLeft).size();
    std::vector<TColor> Left, Right, Top, Bottom;
    for (size_t I = 0; I < N; ++I) {
      const int D = static_cast<int>(I);
      Left.push_back(Surface.Canvas().Pixel(D, H / 2));
      Right.push_back(Surface.Canvas().Pixel(W - 1 - D, H / 2));
      Top.push_back(Surface.Canvas().Pixel(W / 2, D));
      Bottom.push_back(Surface.Canvas().Pixel(W / 2, H - 1 - D));
    }
    EXPECT_EQ(Letters(Left), C.FromTheLeft);
    EXPECT_EQ(Letters(Top), C.FromTheLeft);
    EXPECT_EQ(Letters(Right), C.FromTheRight);
    EXPECT_EQ(Letters(Bottom), C.FromTheRight);
  }
}
