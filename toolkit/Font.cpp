#include "toolkit/Font.h"

#include <cstdlib>

#include "toolkit/DeviceMap.h"

namespace {

// Number * Numerator / Denominator rounded to the nearest integer, halves away from zero.
int MulDiv(int Number, int Numerator, int Denominator) {
  const long long product = static_cast<long long>(Number) * Numerator;
  const long long magnitude = (std::llabs(product) + Denominator / 2) / Denominator;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

}  // namespace

void TFont::SetHeight(int Height) {
  // A positive height would be the cell height including internal leading; the
  // window definitions only store negative heights, so both are taken as character height.
  Size = MulDiv(std::abs(Height), 72, 96);
}

int TFont::PixelHeight() const { return ScaleEdge(MulDiv(Size, 96, 72), Scale); }
