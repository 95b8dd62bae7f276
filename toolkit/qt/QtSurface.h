// Qt images and the toolkit's surfaces over the same pixels, without copying.
#pragma once

#include <QImage>

#include "toolkit/Surface.h"

// A surface over the image's own pixels, which are device pixels whatever the image's
// device pixel ratio; empty when the image is in a format that canvases do not draw on.
TSurface SurfaceOf(QImage& Image);
// An image over the surface's pixels, for Qt's drawing onto them.
QImage ImageOf(const TSurface& Surface);
