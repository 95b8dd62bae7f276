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
};
