#include "toolkit/Canvas.h"

#include <algorithm>
#include <cmath>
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

// Fills row Y, columns X0 to X1 - 1 (surface coordinates), within the clip rectangle.
void FillRow(const TSurface& Surface, const TRect& Clip, int Y, int X0, int X1, std::uint32_t Pixel) {
  if (Y < Clip.Top || Y >= Clip.Bottom) return;
  surface::FillSpan(Surface, Y, std::max(X0, Clip.Left), std::min(X1, Clip.Right), Pixel);
}

// The rows of a shape without its pixels that have a 4-neighbour outside it: the shape
// one line further in. Rows that lose every pixel become empty spans.
std::vector<TSpan> Inside(const std::vector<TSpan>& Rows) {
  const size_t n = Rows.size();
  std::vector<TSpan> inside(n, TSpan{});
  for (size_t i = 1; i + 1 < n; ++i) {
    const TSpan& up = Rows[i - 1];
    const TSpan& down = Rows[i + 1];
    const int left = std::max({Rows[i].Left + 1, up.Left, down.Left});
    const int right = std::min({Rows[i].Right - 1, up.Right, down.Right});
    if (right > left && up.Right > up.Left && down.Right > down.Left) inside[i] = TSpan{left, right};
  }
  return inside;
}

// Paints shape rows starting at row Top (surface coordinates): the outline, Thickness
// pixels deep, in the pen colour, the rest in the brush colour; a clear pen leaves the
// whole shape to the brush, a clear brush leaves the inside untouched.
void PaintSpans(const TCanvas& Canvas, const TSurface& Surface, const TRect& Clip, const std::vector<TSpan>& Rows,
                int Top, int Thickness) {
  const bool hasPen = Canvas.Pen.Style != psClear;
  const bool hasBrush = Canvas.Brush.Style != bsClear;
  if (!hasPen && !hasBrush) return;
  const std::uint32_t pen = surface::PixelOf(Canvas.Pen.Color);
  const std::uint32_t brush = surface::PixelOf(Canvas.Brush.Color);
  std::vector<TSpan> inside = Rows;
  if (hasPen) {
    for (int i = 0; i < Thickness; ++i) inside = Inside(inside);
  }
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TSpan& span = Rows[i];
    const TSpan& in = inside[i];
    const int y = Top + static_cast<int>(i);
    if (in.Right <= in.Left) {
      FillRow(Surface, Clip, y, span.Left, span.Right, pen);
      continue;
    }
    FillRow(Surface, Clip, y, span.Left, in.Left, pen);
    if (hasBrush) FillRow(Surface, Clip, y, in.Left, in.Right, brush);
    FillRow(Surface, Clip, y, in.Right, span.Right, pen);
  }
}

}  // namespace

void TCanvas::Attach(const TSurface* Surface, TPoint Origin, TRect Clip) {
  Attach(Surface, TDeviceMap{Origin, TPoint{}, 1.0}, Clip);
}

void TCanvas::Attach(const TSurface* Surface, const TDeviceMap& Map, TRect Clip) {
  FSurface = Surface;
  FMap = Map;
  FClip = Surface != nullptr ? IntersectRect(Clip, Surface->BoundsRect()) : TRect{};
}

TRect TCanvas::ClipRect() const {
  // Every logical pixel that has a device pixel inside the clip: the one that a device
  // pixel belongs to is the last whose first device pixel does not lie beyond it.
  const double s = FMap.Scale;
  auto first = [s](int Device, int Origin, int Offset) {
    return static_cast<int>(std::ceil((Device - Origin + 0.5) / s)) - 1 - Offset;
  };
  return TRect{first(FClip.Left, FMap.Origin.x, FMap.Offset.x), first(FClip.Top, FMap.Origin.y, FMap.Offset.y),
               first(FClip.Right - 1, FMap.Origin.x, FMap.Offset.x) + 1,
               first(FClip.Bottom - 1, FMap.Origin.y, FMap.Offset.y) + 1};
}

bool TCanvas::BeginDrawing() {
  if (FSurface == nullptr) return false;
  Changing();
  return true;
}

TRect TCanvas::DeviceRect(const TRect& R) const {
  const TRect device = FMap.Map(R);
  return OffsetRect(device, TPoint{-FMap.X(0), -FMap.Y(0)});
}

void TCanvas::FillSurfaceRect(const TRect& Device, TColor Color) {
  const std::uint32_t pixel = surface::PixelOf(Color);
  for (int y = Device.Top; y < Device.Bottom; ++y) FillRow(*FSurface, FClip, y, Device.Left, Device.Right, pixel);
}

void TCanvas::FillDeviceRect(const TRect& R) {
  if (Brush.Style == bsClear || !BeginDrawing()) return;
  FillSurfaceRect(OffsetRect(R, TPoint{FMap.X(0), FMap.Y(0)}), Brush.Color);
}

void TCanvas::PaintShape(const TRect& Device, int CW, int CH) {
  PaintSpans(*this, *FSurface, FClip,
             ShapeSpans(Device.Left, Device.Top, Device.Right, Device.Bottom, CW, CH), Device.Top, OutlineWidth());
}

void TCanvas::PaintDashedFrame(const TRect& D) {
  // Three outline widths on and three off, walked clockwise from the top-left corner;
  // each dot is an outline width deep.
  const int t = OutlineWidth();
  const std::uint32_t pen = surface::PixelOf(Pen.Color);
  int step = 0;
  auto dot = [&](const TRect& Dot) {
    if (step++ % (6 * t) >= 3 * t) return;
    for (int y = Dot.Top; y < Dot.Bottom; ++y) FillRow(*FSurface, FClip, y, Dot.Left, Dot.Right, pen);
  };
  for (int x = D.Left; x < D.Right; ++x) dot(Rect(x, D.Top, x + 1, D.Top + t));
  for (int y = D.Top + 1; y < D.Bottom; ++y) dot(Rect(D.Right - t, y, D.Right, y + 1));
  if (D.Bottom - 1 > D.Top) {
    for (int x = D.Right - 2; x >= D.Left; --x) dot(Rect(x, D.Bottom - t, x + 1, D.Bottom));
  }
  if (D.Right - 1 > D.Left) {
    for (int y = D.Bottom - 2; y > D.Top; --y) dot(Rect(D.Left, y, D.Left + t, y + 1));
  }
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom) {
  if (Right <= Left || Bottom <= Top || !BeginDrawing()) return;
  const TRect device = FMap.Map(Rect(Left, Top, Right, Bottom));
  if (Pen.Style != psDash) {
    PaintShape(device, 0, 0);
    return;
  }
  const int t = OutlineWidth();
  if (Brush.Style != bsClear)
    FillSurfaceRect(Rect(device.Left + t, device.Top + t, device.Right - t, device.Bottom - t), Brush.Color);
  PaintDashedFrame(device);
}

void TCanvas::FillRect(const TRect& R) {
  if (Brush.Style == bsClear || !BeginDrawing()) return;
  FillSurfaceRect(FMap.Map(R), Brush.Color);
}

void TCanvas::RoundRect(int Left, int Top, int Right, int Bottom, int CornerWidth, int CornerHeight) {
  if (Right <= Left || Bottom <= Top || !BeginDrawing()) return;
  PaintShape(FMap.Map(Rect(Left, Top, Right, Bottom)), ScaleEdge(CornerWidth, FMap.Scale),
             ScaleEdge(CornerHeight, FMap.Scale));
}

void TCanvas::Ellipse(int Left, int Top, int Right, int Bottom) {
  if (Right <= Left || Bottom <= Top || !BeginDrawing()) return;
  const TRect device = FMap.Map(Rect(Left, Top, Right, Bottom));
  PaintShape(device, device.Width(), device.Height());
}

TFont TCanvas::DeviceFont(int X, const std::string& Text) const {
  TFont font = Font;
  font.Scale *= FMap.Scale;
  if (FMap.Scale == 1.0) return font;
  // Layouts measure text at the font's own size; hinted glyphs at the device size may be
  // a few pixels wider than that measure scaled, and would then be cut off at the edge
  // of a control sized to its text. A smaller size is taken where they would.
  const int room = FMap.X(X + TextWidth(Text)) - FMap.X(X);
  TFont unscaled = Font;
  unscaled.Scale = 1.0;
  const int base = unscaled.PixelHeight();
  const int smallest = font.PixelHeight() * 7 / 8;
  for (int pixels = font.PixelHeight(); pixels > smallest && Platform().TextExtent(font, Text).cx > room;) {
    --pixels;
    font.Scale = static_cast<double>(pixels) / base;
  }
  return font;
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  if (Text.empty() || !BeginDrawing()) return;
  const TFont font = DeviceFont(X, Text);
  const TPoint at{FMap.X(X), FMap.Y(Y)};
  if (Brush.Style != bsClear) {
    const TSize extent = Platform().TextExtent(font, Text);
    FillSurfaceRect(Bounds(at.x, at.y, extent.cx, extent.cy), Brush.Color);
  }
  if (FClip.IsEmpty()) return;
  Platform().DrawText(*FSurface, FClip, at, font, Text);
}

TSize TCanvas::TextExtent(const std::string& Text) const { return Platform().TextExtent(Font, Text); }

int TCanvas::TextWidth(const std::string& Text) const { return TextExtent(Text).cx; }

int TCanvas::TextHeight(const std::string& Text) const { return TextExtent(Text).cy; }

TColor TCanvas::Pixel(int X, int Y) const {
  if (FSurface == nullptr) return clNone;
  X = FMap.X(X);
  Y = FMap.Y(Y);
  if (X < 0 || Y < 0 || X >= FSurface->Width || Y >= FSurface->Height) return clNone;
  return surface::Read(*FSurface, X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (BeginDrawing()) FillSurfaceRect(FMap.Map(Rect(X, Y, X + 1, Y + 1)), Color);
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  if (Source.FSurface == nullptr || !BeginDrawing()) return;
  surface::Copy(*FSurface, FMap.Map(Dest), *Source.FSurface, Source.FMap.Map(SourceRect), FClip);
}

void TCanvas::Draw(int X, int Y, const TGraphic* Graphic) {
  if (Graphic != nullptr) StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Dest, const TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  const TRect device = FMap.Map(Dest);
  const TSurface* pixels = Graphic->DrawingSurfaceFor(device.Width(), device.Height());
  if (pixels == nullptr || !BeginDrawing()) return;
  surface::Copy(*FSurface, device, *pixels, pixels->BoundsRect(), FClip);
}

void TCanvas::DrawUnscaled(int X, int Y, const TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  const TSurface* pixels = Graphic->DrawingSurface();
  if (pixels == nullptr || !BeginDrawing()) return;
  surface::Copy(*FSurface, Bounds(FMap.X(X), FMap.Y(Y), pixels->Width, pixels->Height), *pixels,
                pixels->BoundsRect(), FClip);
}

void BitBlt(TCanvas& Dest, int X, int Y, int Width, int Height, const TCanvas& Source, int SX, int SY) {
  Dest.CopyRect(Bounds(X, Y, Width, Height), Source, Bounds(SX, SY, Width, Height));
}
