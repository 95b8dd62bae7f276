/*
 * Paints a windowed control by binding its own canvas to the surface while Paint runs.
 */
#include "toolkit/CustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow(TCanvas& Surface, const TRect& Damaged) {
  const TCanvasAttachment attached(FCanvas, Surface.Surface(), Surface.Map(), Surface.Map().Map(Damaged));
  Paint();
}
