// Rounding as the program does it: to the nearest integer, a half to the even one.
#pragma once

// 4.5 gives 4, 5.5 gives 6, -2.5 gives -2; the same whatever rounding mode the
// floating-point unit has been left in. Value must lie within the range of int.
inline int RoundHalfEven(double Value) {
  // Conversion to an integer always cuts toward zero; one step down makes it the floor.
  int lower = static_cast<int>(Value);
  if (Value < lower) --lower;
  const double fraction = Value - lower;  // exact
  if (fraction > 0.5 || (fraction == 0.5 && lower % 2 != 0)) ++lower;
  return lower;
}
