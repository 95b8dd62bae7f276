// Pixel memory that a canvas draws on: the rows of a bitmap, or of a window's backing
// store while it is painted. The surface only describes the memory; whoever made it
// owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "toolkit/Types.h"

enum class TSurfaceFormat : std::uint8_t {
  // Four bytes a pixel, one 32-bit word holding 0xXXRRGGBB (in memory: blue, green,
  // red and a fourth byte, which drawing keeps as it is).
  Rgb32,
  // The same words with the fourth byte held at 0xFF, for stores that read it as alpha.
  OpaqueRgb32,
  // Three bytes a pixel: blue, green, red.
  Bgr24,
};

struct TSurface {
  std::uint8_t* Bits = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // bytes from the start of one row to the next
  TSurfaceFormat Format = TSurfaceFormat::Rgb32;

  bool Empty() const { return Bits == nullptr || Width <= 0 || Height <= 0; }
  std::uint8_t* Row(int Y) const { return Bits + static_cast<std::ptrdiff_t>(Y) * Stride; }
  TRect BoundsRect() const { return TRect{0, 0, Width, Height}; }
};

// Bytes a pixel of the format takes.
constexpr int BytesPerPixel(TSurfaceFormat Format) { return Format == TSurfaceFormat::Bgr24 ? 3 : 4; }

// A surface together with the memory that holds its pixels, which may be shared.
struct TPixelBuffer {
  std::shared_ptr<std::uint8_t> Memory;
  TSurface Surface;
};
