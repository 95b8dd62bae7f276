// Small helpers shared by the tests.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Dialogs.h"
#include "toolkit/WinControl.h"

// Answers every message box with a fixed answer and records what was asked,
// for as long as it lives.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int Answer = mrOk);
  ~MessageBoxRecorder();
  std::vector<TMessageBoxRequest> Requests;
  int Answer;
};

// A 32-bit bitmap of Width x Height, every pixel Color: a surface for paint passes.
void FillBitmap(TBitmap& Bitmap, int Width, int Height, TColor Color);
// Control's whole client area painted, as its window would, onto Surface filled with
// Background first (a bitmap of the control's size).
void PaintOffScreen(TWinControl& Control, TBitmap& Surface, TColor Background);
// The same on a display at Scale device pixels a logical pixel: Surface holds the
// control's device pixels, the control lying Offset logical pixels from its window's
// corner (which decides how its edges round at scales of fractions). Returns the map
// the paint used, from the control's logical pixels to Surface's pixels.
TDeviceMap PaintOffScreenScaled(TWinControl& Control, TBitmap& Surface, TColor Background, double Scale,
                                TPoint Offset = TPoint{});
