#include "toolkit/Screen.h"

#include "toolkit/Platform.h"

namespace {
int gTestWidth = 0;
int gTestHeight = 0;
}  // namespace

namespace Screen {
int Width() { return gTestWidth > 0 ? gTestWidth : Platform().ScreenSize().cx; }

int Height() { return gTestHeight > 0 ? gTestHeight : Platform().ScreenSize().cy; }

void SetSizeForTesting(int W, int H) {
  gTestWidth = W;
  gTestHeight = H;
}
}  // namespace Screen

bool GetCursorPos(TPoint& P) {
  P = Platform().CursorPos();
  return true;
}
