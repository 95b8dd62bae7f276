#include "toolkit/SurfacePixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace surface {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

inline std::uint32_t Get(const std::uint8_t* row, TSurfaceFormat format, int x) {
  if (format == TSurfaceFormat::Bgr24) {
    const std::uint8_t* p = row + 3 * x;
    return kOpaque | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
  std::uint32_t word;
  std::memcpy(&word, row + 4 * x, sizeof word);
  return word;
}

inline void Put(std::uint8_t* row, TSurfaceFormat format, int x, std::uint32_t pixel) {
  switch (format) {
    case TSurfaceFormat::Bgr24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = static_cast<std::uint8_t>(pixel);
      p[1] = static_cast<std::uint8_t>(pixel >> 8);
      p[2] = static_cast<std::uint8_t>(pixel >> 16);
      break;
    }
    case TSurfaceFormat::OpaqueRgb32:
      pixel |= kOpaque;
      std::memcpy(row + 4 * x, &pixel, sizeof pixel);
      break;
    case TSurfaceFormat::Rgb32:
      std::memcpy(row + 4 * x, &pixel, sizeof pixel);
      break;
  }
}

// 32-bit pixels to 24-bit ones. The low three bytes of a 32-bit pixel hold its blue,
// green and red in memory order, so four pixels fit three words; the card picture is
// converted this way when it is loaded.
void Row32To24(std::uint8_t* dest, const std::uint8_t* source, int count) {
  int x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; x + 4 <= count; x += 4) {
    std::uint32_t p[4];
    std::memcpy(p, source + 4 * x, sizeof p);
    const std::uint32_t w[3] = {(p[0] & 0xFFFFFFu) | (p[1] << 24), ((p[1] >> 8) & 0xFFFFu) | (p[2] << 16),
                                ((p[2] >> 16) & 0xFFu) | (p[3] << 8)};
    std::memcpy(dest + 3 * x, w, sizeof w);
  }
#endif
  for (; x < count; ++x) Put(dest, TSurfaceFormat::Bgr24, x, Get(source, TSurfaceFormat::Rgb32, x));
}

// One row of an unscaled copy. The card picture is drawn this way on every paint, so
// each pair of formats gets a loop of its own in which the formats are constants.
void CopyRow(std::uint8_t* dest, TSurfaceFormat destFormat, const std::uint8_t* source, TSurfaceFormat sourceFormat,
             int count) {
  using F = TSurfaceFormat;
  if (destFormat == sourceFormat && destFormat != F::OpaqueRgb32) {
    std::memmove(dest, source, static_cast<size_t>(count) * BytesPerPixel(destFormat));
  } else if (sourceFormat != F::Bgr24 && destFormat == F::Rgb32) {
    std::memmove(dest, source, static_cast<size_t>(count) * 4);
  } else if (sourceFormat == F::Bgr24) {
    for (int x = 0; x < count; ++x) Put(dest, F::Rgb32, x, Get(source, F::Bgr24, x));
  } else if (destFormat == F::Bgr24) {
    Row32To24(dest, source, count);
  } else {
    for (int x = 0; x < count; ++x) Put(dest, F::OpaqueRgb32, x, Get(source, F::Rgb32, x));
  }
}

// Source columns (or rows) for Count destination pixels starting at offset First within a
// destination span of DestSize: the source pixel under each destination pixel's centre,
// or -1 when it falls off the source surface.
std::vector<int> NearestMap(int first, int count, int destSize, int sourceStart, int sourceSize, int sourceLimit) {
  std::vector<int> map(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const long long offset = (2LL * (first + i) + 1) * sourceSize / (2LL * destSize);
    const int s = sourceStart + static_cast<int>(offset);
    map[static_cast<size_t>(i)] = (s >= 0 && s < sourceLimit) ? s : -1;
  }
  return map;
}

// The source pixels under each of DestSize destination pixels when SourceSize source
// pixels are spread over them, with the length of each one's share. Lengths are counted
// in units of 1 / DestSize of a source pixel, so they are whole numbers and the shares
// of one destination pixel add up to SourceSize.
struct TShare {
  int Source;
  int Length;
};
std::vector<std::vector<TShare>> Shares(int destSize, int sourceSize) {
  std::vector<std::vector<TShare>> shares(static_cast<size_t>(destSize));
  for (int d = 0; d < destSize; ++d) {
    const long long lo = static_cast<long long>(d) * sourceSize;
    const long long hi = lo + sourceSize;
    for (long long s = lo / destSize; s * destSize < hi; ++s) {
      const long long from = std::max(lo, s * destSize);
      const long long to = std::min(hi, (s + 1) * destSize);
      if (to > from) shares[static_cast<size_t>(d)].push_back(TShare{static_cast<int>(s), static_cast<int>(to - from)});
    }
  }
  return shares;
}

bool Overlaps(const TSurface& a, const TSurface& b) {
  const std::uint8_t* aEnd = a.Bits + static_cast<std::ptrdiff_t>(a.Height) * a.Stride;
  const std::uint8_t* bEnd = b.Bits + static_cast<std::ptrdiff_t>(b.Height) * b.Stride;
  return a.Bits < bEnd && b.Bits < aEnd;
}

}  // namespace

std::uint32_t PixelOf(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return kOpaque | (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         static_cast<std::uint32_t>(GetBValue(c));
}

TColor ColorOf(std::uint32_t Pixel) {
  return RGB(static_cast<int>((Pixel >> 16) & 0xFF), static_cast<int>((Pixel >> 8) & 0xFF),
             static_cast<int>(Pixel & 0xFF));
}

TColor Read(const TSurface& Surface, int X, int Y) { return ColorOf(Get(Surface.Row(Y), Surface.Format, X)); }

void FillSpan(const TSurface& Surface, int Y, int X0, int X1, std::uint32_t Pixel) {
  if (X1 <= X0) return;
  std::uint8_t* row = Surface.Row(Y);
  if (Surface.Format == TSurfaceFormat::Bgr24) {
    for (int x = X0; x < X1; ++x) Put(row, TSurfaceFormat::Bgr24, x, Pixel);
    return;
  }
  auto* words = reinterpret_cast<std::uint32_t*>(row);
  std::fill(words + X0, words + X1, Pixel | kOpaque);
}

void Copy(const TSurface& Dest, const TRect& DestRect, const TSurface& Source, const TRect& SourceRect,
          const TRect& Clip) {
  if (DestRect.IsEmpty() || SourceRect.IsEmpty() || Dest.Empty() || Source.Empty()) return;
  const TRect readable = IntersectRect(SourceRect, Source.BoundsRect());
  if (readable.IsEmpty()) return;
  if (Overlaps(Source, Dest)) {
    // Copies within one memory go through a private copy of the readable part.
    const int bytes = BytesPerPixel(Source.Format);
    std::vector<std::uint8_t> rows(static_cast<size_t>(readable.Width()) * bytes * readable.Height());
    TSurface temp{rows.data(), readable.Width(), readable.Height(), readable.Width() * bytes, Source.Format};
    for (int y = 0; y < readable.Height(); ++y)
      std::memcpy(temp.Row(y), Source.Row(readable.Top + y) + readable.Left * bytes,
                  static_cast<size_t>(readable.Width()) * bytes);
    Copy(Dest, DestRect, temp, OffsetRect(SourceRect, TPoint{-readable.Left, -readable.Top}), Clip);
    return;
  }
  const TRect target = IntersectRect(IntersectRect(DestRect, Clip), Dest.BoundsRect());
  if (target.IsEmpty()) return;

  if (DestRect.Width() == SourceRect.Width() && DestRect.Height() == SourceRect.Height()) {
    const TPoint shift{SourceRect.Left - DestRect.Left, SourceRect.Top - DestRect.Top};
    const TRect area = IntersectRect(target, OffsetRect(readable, TPoint{-shift.x, -shift.y}));
    if (area.IsEmpty()) return;
    for (int y = area.Top; y < area.Bottom; ++y) {
      const std::uint8_t* from = Source.Row(y + shift.y) + (area.Left + shift.x) * BytesPerPixel(Source.Format);
      std::uint8_t* to = Dest.Row(y) + area.Left * BytesPerPixel(Dest.Format);
      CopyRow(to, Dest.Format, from, Source.Format, area.Width());
    }
    return;
  }

  const std::vector<int> columns = NearestMap(target.Left - DestRect.Left, target.Width(), DestRect.Width(),
                                              SourceRect.Left, SourceRect.Width(), Source.Width);
  const std::vector<int> rows = NearestMap(target.Top - DestRect.Top, target.Height(), DestRect.Height(),
                                           SourceRect.Top, SourceRect.Height(), Source.Height);
  for (int i = 0; i < target.Height(); ++i) {
    const int sy = rows[static_cast<size_t>(i)];
    if (sy < 0) continue;
    const std::uint8_t* from = Source.Row(sy);
    std::uint8_t* to = Dest.Row(target.Top + i);
    for (int j = 0; j < target.Width(); ++j) {
      const int sx = columns[static_cast<size_t>(j)];
      if (sx >= 0) Put(to, Dest.Format, target.Left + j, Get(from, Source.Format, sx));
    }
  }
}

void ScaleSmoothly(const TSurface& Dest, const TSurface& Source) {
  if (Dest.Empty() || Source.Empty()) return;
  const auto columns = Shares(Dest.Width, Source.Width);
  const auto rows = Shares(Dest.Height, Source.Height);
  const unsigned long long whole = static_cast<unsigned long long>(Source.Width) * Source.Height;
  // One destination row at a time: the source rows under it are summed column by column,
  // then the columns under each destination pixel.
  std::vector<std::uint32_t> sums(static_cast<size_t>(Source.Width) * 3);
  for (int y = 0; y < Dest.Height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (const TShare& row : rows[static_cast<size_t>(y)]) {
      const std::uint8_t* from = Source.Row(row.Source);
      for (int x = 0; x < Source.Width; ++x) {
        const std::uint32_t pixel = Get(from, Source.Format, x);
        std::uint32_t* sum = &sums[static_cast<size_t>(x) * 3];
        sum[0] += (pixel & 0xFF) * static_cast<std::uint32_t>(row.Length);
        sum[1] += ((pixel >> 8) & 0xFF) * static_cast<std::uint32_t>(row.Length);
        sum[2] += ((pixel >> 16) & 0xFF) * static_cast<std::uint32_t>(row.Length);
      }
    }
    std::uint8_t* to = Dest.Row(y);
    for (int x = 0; x < Dest.Width; ++x) {
      unsigned long long total[3] = {0, 0, 0};
      for (const TShare& column : columns[static_cast<size_t>(x)]) {
        const std::uint32_t* sum = &sums[static_cast<size_t>(column.Source) * 3];
        for (int c = 0; c < 3; ++c) total[c] += static_cast<unsigned long long>(sum[c]) * column.Length;
      }
      std::uint32_t pixel = kOpaque;
      for (int c = 0; c < 3; ++c) pixel |= static_cast<std::uint32_t>((total[c] + whole / 2) / whole) << (8 * c);
      Put(to, Dest.Format, x, pixel);
    }
  }
}

}  // namespace surface
