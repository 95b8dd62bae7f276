// Where logical pixels (the layout unit, 96 to the inch) land on a surface of device
// pixels. On a display at 150 % one logical pixel takes 1.5 device pixels, so edges
// have to be rounded: each edge is rounded once, from a coordinate of the whole
// window, so that shapes that share an edge in logical pixels share it on the device,
// and a control's drawing lines up with its parent's.
#pragma once

#include <cmath>

#include "toolkit/Types.h"

// V logical pixels at Scale device pixels each, rounded to a whole device pixel with
// halves upward (so that at 150 % the logical pixels take 2, 1, 2, 1... device pixels).
inline int ScaleEdge(int V, double Scale) { return static_cast<int>(std::floor(V * Scale + 0.5)); }

// How many device pixels a line one logical pixel wide takes: a whole number, at least one.
inline int LineWidth(double Scale) { return Scale < 1.0 ? 1 : ScaleEdge(1, Scale); }

struct TDeviceMap {
  // Where the reference's logical (0, 0) lies on the surface, in device pixels. The
  // reference is the window whose drawing the surface holds.
  TPoint Origin;
  // Where the drawing's logical (0, 0) lies from the reference's, in logical pixels.
  TPoint Offset;
  // Device pixels a logical pixel.
  double Scale = 1.0;

  // The device column and row where logical X and Y of the drawing begin.
  int X(int V) const { return Origin.x + ScaleEdge(Offset.x + V, Scale); }
  int Y(int V) const { return Origin.y + ScaleEdge(Offset.y + V, Scale); }
  // The device pixels of a logical rectangle of the drawing.
  TRect Map(const TRect& R) const { return TRect{X(R.Left), Y(R.Top), X(R.Right), Y(R.Bottom)}; }
  // The same reference, for a drawing that lies By further from it.
  TDeviceMap Moved(TPoint By) const { return TDeviceMap{Origin, TPoint{Offset.x + By.x, Offset.y + By.y}, Scale}; }
};

// Whether two maps put a drawing's logical pixels onto its device pixels alike: at the
// same whole scale wherever the drawing lies, at a scale of fractions only at one place.
inline bool SameRounding(const TDeviceMap& A, const TDeviceMap& B) {
  if (A.Scale != B.Scale) return false;
  if (A.Scale == std::floor(A.Scale)) return true;
  return A.Offset.x == B.Offset.x && A.Offset.y == B.Offset.y;
}
