/*
 * Windowless controls build and tear down entirely through TControl.
 */
#include "toolkit/GraphicControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;
