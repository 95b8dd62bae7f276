#include "toolkit/CustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow(TCanvas& Surface, const TRect& Damaged) {
  const TPoint origin = Surface.Origin();
  FCanvas.Attach(Surface.Surface(), origin, OffsetRect(Damaged, origin));
  try {
    Paint();
  } catch (...) {
    FCanvas.Detach();
    throw;
  }
  FCanvas.Detach();
}
