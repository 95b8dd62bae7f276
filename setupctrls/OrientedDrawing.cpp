#include "setupctrls/OrientedDrawing.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kPixelBytes = 4;

std::uint32_t ReadPixel(const std::uint8_t* Row, int X) {
  std::uint32_t pixel;
  std::memcpy(&pixel, Row + static_cast<size_t>(X) * kPixelBytes, sizeof pixel);
  return pixel;
}

void WritePixel(std::uint8_t* Row, int X, std::uint32_t Pixel) {
  std::memcpy(Row + static_cast<size_t>(X) * kPixelBytes, &Pixel, sizeof Pixel);
}

}  // namespace

void TurnPicture(const TBitmap& Work, TBitmap& Oriented, TOrientationType Orientation) {
  const int w = Work.Width();
  const int h = Work.Height();
  if (IsSideways(Orientation))
    Oriented.SetSize(h, w);
  else
    Oriented.SetSize(w, h);
  // An empty picture has no rows to read.
  if (w <= 0 || h <= 0) return;

  if (Orientation == otUp) {
    for (int y = 0; y < h; ++y) std::memcpy(Oriented.ScanLine(y), Work.ScanLine(y), static_cast<size_t>(w) * kPixelBytes);
    return;
  }
  std::vector<std::uint8_t*> rows(static_cast<size_t>(Oriented.Height()));
  for (int y = 0; y < Oriented.Height(); ++y) rows[static_cast<size_t>(y)] = Oriented.ScanLine(y);
  auto row = [&rows](int y) { return rows[static_cast<size_t>(y)]; };
  // Every work pixel (x, y) is moved on its own to its place in the turned picture.
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* source = Work.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t pixel = ReadPixel(source, x);
      switch (Orientation) {
        case otDown: WritePixel(row(h - 1 - y), w - 1 - x, pixel); break;
        case otLeft: WritePixel(row(w - 1 - x), y, pixel); break;
        case otRight: WritePixel(row(x), h - 1 - y, pixel); break;
        case otUp: break;
      }
    }
  }
}

TRect TurnRect(const TRect& R, int W, int H, TOrientationType Orientation) {
  // Each corner moves as TurnPicture moves a pixel; the exclusive edges stay exclusive.
  switch (Orientation) {
    case otDown: return Rect(W - R.Right, H - R.Bottom, W - R.Left, H - R.Top);
    case otLeft: return Rect(R.Top, W - R.Right, R.Bottom, W - R.Left);
    case otRight: return Rect(H - R.Bottom, R.Left, H - R.Top, R.Right);
    case otUp: break;
  }
  return R;
}

TOrientedGraphic::TOrientedGraphic(TComponent* AOwner) : TGraphicControl(AOwner) {
  FOrientedBitmap.SetPixelFormat(pf32bit);
  FWorkBitmap.SetPixelFormat(pf32bit);
}

void TOrientedGraphic::SetOrientation(TOrientationType Value) {
  if (Value == FOrientation) return;
  // The flag records whether the pair differs from the one of the last paint, so
  // a move to the other pair and back before a paint leaves the size alone.
  if (IsSideways(Value) != IsSideways(FOrientation)) FSwapPending = !FSwapPending;
  FOrientation = Value;
  Invalidate();
}

TSize TOrientedGraphic::UprightSize() const {
  return IsSideways(FOrientation) ? TSize{Height(), Width()} : TSize{Width(), Height()};
}

void TOrientedGraphic::Paint() {
  const TSize upright = UprightSize();
  // The device pixels the control covers now, composed upright one to one.
  const TRect area = Canvas().DeviceRect(ClientRect());
  const bool sideways = IsSideways(FOrientation);
  FWorkBitmap.SetSize(sideways ? area.Height() : area.Width(), sideways ? area.Width() : area.Height());
  if (upright.cx > 0 && upright.cy > 0 && !FWorkBitmap.Empty())
    ComposeUpright(FWorkBitmap, upright.cx, upright.cy, Canvas().Scale());
  TurnPicture(FWorkBitmap, FOrientedBitmap, FOrientation);

  if (FSwapPending) {
    FSwapPending = false;
    // A control read with a sideways orientation already has its sideways size;
    // only a control that has been on screen before changes its shape.
    if (FPaintedOnce) SetBounds(Left(), Top(), Height(), Width());
  }
  // The control's area from the picture's top-left corner, one pixel to one.
  const TRect shown = Canvas().DeviceRect(ClientRect());
  Canvas().CopyRect(ClientRect(), FOrientedBitmap.Canvas(), Rect(0, 0, shown.Width(), shown.Height()));
  FPaintedOnce = true;
}
