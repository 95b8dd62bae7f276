// Reading, filling and copying the pixels of surfaces. Copies on the paint path are
// plain row copies, and every pixel comes out exact.
#pragma once

#include <cstdint>

#include "toolkit/Surface.h"
#include "toolkit/Types.h"

namespace surface {

// A colour as a 32-bit pixel word: 0xFFRRGGBB, system colours resolved.
std::uint32_t PixelOf(TColor Color);
// The colour of a pixel word.
TColor ColorOf(std::uint32_t Pixel);

// The colour at (X, Y), which must lie on the surface.
TColor Read(const TSurface& Surface, int X, int Y);
// Sets pixels X0 to X1 - 1 of row Y to an opaque pixel word; the caller clips.
void FillSpan(const TSurface& Surface, int Y, int X0, int X1, std::uint32_t Pixel);

// Copies SourceRect of Source into DestRect of Dest, nearest-neighbour scaled when the
// sizes differ. Only destination pixels inside Clip and mapped from a source pixel on
// the source surface are written. Source and Dest may share their memory. Between two
// Rgb32 surfaces the fourth byte is copied as it is.
void Copy(const TSurface& Dest, const TRect& DestRect, const TSurface& Source, const TRect& SourceRect,
          const TRect& Clip);

// Fills the whole of Dest with the whole of Source scaled smoothly: each destination
// pixel is the average of the source pixels under it, each weighted by the area it
// covers, rounded to the nearest value. Dest must not share Source's memory.
void ScaleSmoothly(const TSurface& Dest, const TSurface& Source);

}  // namespace surface
