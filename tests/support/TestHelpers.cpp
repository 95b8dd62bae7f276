/*
 * Implements the shared test helpers: a scoped hook that answers and records message boxes, a
 * solid 32-bit surface, and paint passes of a control onto such a surface at scale one or at a
 * display scale.
 */
#include "TestHelpers.h"

MessageBoxRecorder::MessageBoxRecorder(int AAnswer) : Answer(AAnswer) {
  // Answer is read at each call, so a test may change it while the recorder lives.
  SetMessageBoxHook([this](const TMessageBoxRequest& R) {
    Requests.push_back(R);
    return Answer;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(nullptr); }

void FillBitmap(TBitmap& Bitmap, int Width, int Height, TColor Color) {
  Bitmap.SetPixelFormat(pf32bit);
  Bitmap.SetSize(Width, Height);
  Bitmap.Canvas().Brush = TBrush{Color, bsSolid};
  Bitmap.Canvas().FillRect(Rect(0, 0, Width, Height));
}

void PaintOffScreen(TWinControl& Control, TBitmap& Surface, TColor Background) {
  FillBitmap(Surface, Control.Width(), Control.Height(), Background);
  Control.PaintHandler(Surface.Canvas(), Rect(0, 0, Control.Width(), Control.Height()));
}

TDeviceMap PaintOffScreenScaled(TWinControl& Control, TBitmap& Surface, TColor Background, double Scale,
                                TPoint Offset) {
  TDeviceMap map{TPoint{}, Offset, Scale};
  const TRect area = map.Map(Control.ClientRect());
  // Shifting the origin by the negated top-left of the mapped client area puts that area at (0,
  // 0), so Surface is exactly its size.
  map.Origin = TPoint{-area.Left, -area.Top};
  FillBitmap(Surface, area.Width(), area.Height(), Background);
  TCanvas target;
  // Drawing through target reaches Surface's pixels without its own canvas, so each change is
  // reported to that canvas as well.
  target.OnChanging = [&Surface](TObject*) { Surface.Canvas().Changing(); };
  target.Attach(Surface.Canvas().Surface(), map, Surface.Canvas().Surface()->BoundsRect());
  Control.PaintHandler(target, Control.ClientRect());
  return map;
}
