/*
 * Keeps a panel's bevel and caption settings and paints them. Each setter returns early on an
 * unchanged value; otherwise it stores the value and calls Invalidate so that Paint runs later.
 * Paint turns the client rectangle into device pixels and draws the outer and then the inner
 * bevel, each shrinking that rectangle. It fills what is left with the panel's colour and centres
 * the caption over the whole control.
 */
#include "toolkit/Panel.h"

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelOuter(TBevelCut V) {
  if (V == FBevelOuter) return;
  FBevelOuter = V;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut V) {
  if (V == FBevelInner) return;
  FBevelInner = V;
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int V) {
  if (V == FBevelWidth) return;
  FBevelWidth = V;
  Invalidate();
}

void TCustomPanel::SetCaption(const std::string& V) {
  if (V == FCaption) return;
  FCaption = V;
  Invalidate();
}

namespace {
// One bevel ring a line width deep for each pixel of Width: light on the top and left,
// dark on the bottom and right (swapped when lowered). R is in device pixels.
void DrawBevel(TCanvas& C, TRect& R, TBevelCut Cut, int Width) {
  if (Cut == bvNone) return;
  const TColor light = clWhite, dark = clGray;
  const TColor topLeft = Cut == bvLowered ? dark : light;
  const TColor bottomRight = Cut == bvLowered ? light : dark;
  const int t = C.LineWidth();
  // The loop also stops once R is no wider or taller than one line width, so a wide bevel on a
  // small panel cannot turn R inside out.
  for (int i = 0; i < Width && R.Width() > t && R.Height() > t; ++i) {
    if (Cut != bvSpace) {
      C.Brush.Style = bsSolid;
      C.Brush.Color = topLeft;
      C.FillDeviceRect(Rect(R.Left, R.Top, R.Right, R.Top + t));
      C.FillDeviceRect(Rect(R.Left, R.Top, R.Left + t, R.Bottom));
      C.Brush.Color = bottomRight;
      C.FillDeviceRect(Rect(R.Left, R.Bottom - t, R.Right, R.Bottom));
      C.FillDeviceRect(Rect(R.Right - t, R.Top, R.Right, R.Bottom));
    }
    // Each ring shrinks R by t on every side: with Width 2 and t 1, a 100 by 40 rectangle becomes
    // 96 by 36.
    R = Rect(R.Left + t, R.Top + t, R.Right - t, R.Bottom - t);
  }
}
}  // namespace

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = c.DeviceRect(ClientRect());
  DrawBevel(c, r, FBevelOuter, FBevelWidth);
  DrawBevel(c, r, FBevelInner, FBevelWidth);
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.FillDeviceRect(r);
  if (!FCaption.empty()) {
    c.Font = Font();
    c.Brush.Style = bsClear;
    const int w = c.TextWidth(FCaption), h = c.TextHeight(FCaption);
    c.TextOut((Width() - w) / 2, (Height() - h) / 2, FCaption);
  }
}
