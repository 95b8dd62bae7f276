// The base of every picture a canvas can draw.
#pragma once

#include "toolkit/Surface.h"

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  bool Transparent = false;
  // The pixels in the form fastest to draw onto a 32-bit surface; nullptr when empty.
  virtual const TSurface* DrawingSurface() const = 0;
  // The pixels to draw into an area of Width x Height device pixels, which the copy
  // scales to the nearest pixel when the sizes differ: by default the graphic's own.
  virtual const TSurface* DrawingSurfaceFor(int Width, int Height) const {
    (void)Width;
    (void)Height;
    return DrawingSurface();
  }
};
