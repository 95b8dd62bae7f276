#include "toolkit/Canvas.h"

#include <algorithm>
#include <vector>

#include "toolkit/Graphic.h"
#include "toolkit/Platform.h"
#include "toolkit/SurfacePixels.h"

namespace {

struct TSpan {
  int Left = 0;
  int Right = 0;  // exclusive
};

// The row spans of the rectangle (Left, Top)-(Right, Bottom) whose corners are cut by
// quarter ellipses CW wide and CH high: a pixel belongs to the shape when its centre
// lies strictly inside. The test runs in doubled integer coordinates, so it is exact
// and the shape comes out symmetric. CW and CH equal to the size give the inscribed
// ellipse, zero gives the plain rectangle.
std::vector<TSpan> ShapeSpans(int Left, int Top, int Right, int Bottom, int CW, int CH) {
  const int w = Right - Left;
  const int h = Bottom - Top;
  CW = std::min(CW, w);
  CH = std::min(CH, h);
  std::vector<TSpan> rows(static_cast<size_t>(h), TSpan{Left, Right});
  if (CW <= 0 || CH <= 0) return rows;
  const long long rx2 = static_cast<long long>(CW) * CW;
  const long long ry2 = static_cast<long long>(CH) * CH;
  // Each row's span is worked out for the top half and mirrored to the bottom half.
  for (int i = 0; i < (h + 1) / 2; ++i) {
    const long long dy = CH - (2LL * i + 1);  // doubled distance from the corner centre's row
    int x = 0;
    if (dy > 0) {
      while (2 * x + 1 < CW) {
        const long long dx = CW - (2LL * x + 1);
        if (dx * dx * ry2 + dy * dy * rx2 < rx2 * ry2) break;
        ++x;
      }
    }
    const TSpan span{Left + x, Right - x};
    rows[static_cast<size_t>(i)] = span;
    rows[static_cast<size_t>(h - 1 - i)] = span;
  }
  return rows;
}

// Fills row Y, columns X0 to X1 - 1 (canvas coordinates), within the clip rectangle.
void FillRow(const TSurface& Surface, const TRect& Clip, TPoint Origin, int Y, int X0, int X1, std::uint32_t Pixel) {
  Y += Origin.y;
  if (Y < Clip.Top || Y >= Clip.Bottom) return;
  surface::FillSpan(Surface, Y, std::max(X0 + Origin.x, Clip.Left), std::min(X1 + Origin.x, Clip.Right), Pixel);
}

// Paints shape rows starting at Top: the pixels with a 4-neighbour outside the shape in
// the pen colour, the others in the brush colour; a clear pen leaves the whole shape to
// the brush, a clear brush leaves the inside untouched.
void PaintSpans(const TCanvas& Canvas, const TSurface& Surface, const TRect& Clip, const std::vector<TSpan>& Rows,
                int Top) {
  const bool hasPen = Canvas.Pen.Style != psClear;
  const bool hasBrush = Canvas.Brush.Style != bsClear;
  if (!hasPen && !hasBrush) return;
  const std::uint32_t pen = surface::PixelOf(Canvas.Pen.Color);
  const std::uint32_t brush = surface::PixelOf(Canvas.Brush.Color);
  const TPoint origin = Canvas.Origin();
  const int n = static_cast<int>(Rows.size());
  for (int i = 0; i < n; ++i) {
    const TSpan& span = Rows[static_cast<size_t>(i)];
    const int y = Top + i;
    if (!hasPen) {
      FillRow(Surface, Clip, origin, y, span.Left, span.Right, brush);
      continue;
    }
    // The inside of this row: not at the span's ends, and covered by the rows above and below.
    int inLeft = span.Left + 1;
    int inRight = span.Right - 1;
    if (i == 0 || i == n - 1) {
      inRight = inLeft;
    } else {
      const TSpan& up = Rows[static_cast<size_t>(i - 1)];
      const TSpan& down = Rows[static_cast<size_t>(i + 1)];
      inLeft = std::max({inLeft, up.Left, down.Left});
      inRight = std::min({inRight, up.Right, down.Right});
    }
    if (inRight <= inLeft) {
      FillRow(Surface, Clip, origin, y, span.Left, span.Right, pen);
      continue;
    }
    FillRow(Surface, Clip, origin, y, span.Left, inLeft, pen);
    if (hasBrush) FillRow(Surface, Clip, origin, y, inLeft, inRight, brush);
    FillRow(Surface, Clip, origin, y, inRight, span.Right, pen);
  }
}

}  // namespace

void TCanvas::Attach(const TSurface* Surface, TPoint Origin, TRect Clip) {
  FSurface = Surface;
  FOrigin = Origin;
  FClip = Surface != nullptr ? IntersectRect(Clip, Surface->BoundsRect()) : TRect{};
}

TRect TCanvas::ClipRect() const { return OffsetRect(FClip, TPoint{-FOrigin.x, -FOrigin.y}); }

bool TCanvas::BeginDrawing() {
  if (FSurface == nullptr) return false;
  Changing();
  return true;
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom) {
  if (Right <= Left || Bottom <= Top || !BeginDrawing()) return;
  if (Pen.Style != psDash) {
    PaintSpans(*this, *FSurface, FClip, ShapeSpans(Left, Top, Right, Bottom, 0, 0), Top);
    return;
  }
  // A dashed outline, three pixels on and three off, walked clockwise from the top-left corner.
  if (Brush.Style != bsClear) FillRect(TRect{Left + 1, Top + 1, Right - 1, Bottom - 1});
  const std::uint32_t pen = surface::PixelOf(Pen.Color);
  int step = 0;
  auto dot = [&](int x, int y) {
    if (step++ % 6 < 3) FillRow(*FSurface, FClip, FOrigin, y, x, x + 1, pen);
  };
  for (int x = Left; x < Right; ++x) dot(x, Top);
  for (int y = Top + 1; y < Bottom; ++y) dot(Right - 1, y);
  if (Bottom - 1 > Top) {
    for (int x = Right - 2; x >= Left; --x) dot(x, Bottom - 1);
  }
  if (Right - 1 > Left) {
    for (int y = Bottom - 2; y > Top; --y) dot(Left, y);
  }
}

void TCanvas::FillRect(const TRect& R) {
  if (Brush.Style == bsClear || !BeginDrawing()) return;
  const std::uint32_t brush = surface::PixelOf(Brush.Color);
  for (int y = R.Top; y < R.Bottom; ++y) FillRow(*FSurface, FClip, FOrigin, y, R.Left, R.Right, brush);
}

void TCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int CornerWidth, int CornerHeight) {
  if (Right <= Left || Bottom <= Top || !BeginDrawing()) return;
  PaintSpans(*this, *FSurface, FClip, ShapeSpans(Left, Top, Right, Bottom, CornerWidth, CornerHeight), Top);
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom) {
  RoundRect(Left, Top, Right, Bottom, Right - Left, Bottom - Top);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  if (Text.empty() || !BeginDrawing()) return;
  if (Brush.Style != bsClear) {
    const TSize extent = Platform().TextExtent(Font, Text);
    FillRect(Bounds(X, Y, extent.cx, extent.cy));
  }
  if (FClip.IsEmpty()) return;
  Platform().DrawText(*FSurface, FClip, TPoint{X + FOrigin.x, Y + FOrigin.y}, Font, Text);
}

int TCanvas::TextWidth(const std::string& Text) const { return Platform().TextExtent(Font, Text).cx; }

int TCanvas::TextHeight(const std::string& Text) const { return Platform().TextExtent(Font, Text).cy; }

TColor TCanvas::Pixel(int X, int Y) const {
  if (FSurface == nullptr) return clNone;
  X += FOrigin.x;
  Y += FOrigin.y;
  if (X < 0 || Y < 0 || X >= FSurface->Width || Y >= FSurface->Height) return clNone;
  return surface::Read(*FSurface, X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (BeginDrawing()) FillRow(*FSurface, FClip, FOrigin, Y, X, X + 1, surface::PixelOf(Color));
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  if (Source.FSurface == nullptr || !BeginDrawing()) return;
  surface::Copy(*FSurface, OffsetRect(Dest, FOrigin), *Source.FSurface, OffsetRect(SourceRect, Source.FOrigin), FClip);
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  if (Graphic != nullptr) StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Dest, const TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  const TSurface* pixels = Graphic->DrawingSurface();
  if (pixels == nullptr || !BeginDrawing()) return;
  surface::Copy(*FSurface, OffsetRect(Dest, FOrigin), *pixels, pixels->BoundsRect(), FClip);
}

void BitBlt(TCanvas& Dest, int X, int Y, int Width, int Height, const TCanvas& Source, int SX, int SY) {
  Dest.CopyRect(Bounds(X, Y, Width, Height), Source, Bounds(SX, SY, Width, Height));
}
