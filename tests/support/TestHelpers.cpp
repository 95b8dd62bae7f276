#include "TestHelpers.h"

MessageBoxRecorder::MessageBoxRecorder(int AAnswer) : Answer(AAnswer) {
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
