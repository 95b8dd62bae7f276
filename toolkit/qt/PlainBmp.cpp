#include "toolkit/qt/PlainBmp.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::int32_t kMaxSide = 32767;
// Larger pictures go to Qt's reader, which refuses those beyond its own limit.
constexpr std::size_t kMaxImageBytes = std::size_t{128} << 20;

std::uint32_t U32(const std::vector<std::uint8_t>& Bytes, std::size_t At) {
  return std::uint32_t{Bytes[At]} | (std::uint32_t{Bytes[At + 1]} << 8) | (std::uint32_t{Bytes[At + 2]} << 16) |
         (std::uint32_t{Bytes[At + 3]} << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& Bytes, std::size_t At) {
  return static_cast<std::uint16_t>(Bytes[At] | (Bytes[At + 1] << 8));
}

// One row of blue, green, red bytes to opaque 32-bit pixels.
void Row24To32(std::uint32_t* Dest, const std::uint8_t* Source, int Count) {
  int x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Three words hold four pixels.
  for (; x + 4 <= Count; x += 4) {
    std::uint32_t w[3];
    std::memcpy(w, Source + 3 * x, sizeof w);
    Dest[x] = kOpaque | (w[0] & 0xFFFFFFu);
    Dest[x + 1] = kOpaque | (w[0] >> 24) | ((w[1] & 0xFFFFu) << 8);
    Dest[x + 2] = kOpaque | (w[1] >> 16) | ((w[2] & 0xFFu) << 16);
    Dest[x + 3] = kOpaque | (w[2] >> 8);
  }
#endif
  for (; x < Count; ++x) {
    const std::uint8_t* p = Source + 3 * x;
    Dest[x] = kOpaque | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
}

}  // namespace

bool DecodePlainBmp(const std::vector<std::uint8_t>& Bytes, TPixelBuffer& Pixels) {
  if (Bytes.size() < kFileHeaderSize + 40 || Bytes[0] != 'B' || Bytes[1] != 'M') return false;
  const std::uint32_t offset = U32(Bytes, 10);
  const std::uint32_t infoSize = U32(Bytes, 14);
  // The common 40-byte header; the older and later ones are left to Qt.
  if (infoSize != 40) return false;
  const auto width = static_cast<std::int32_t>(U32(Bytes, 18));
  const auto height = static_cast<std::int32_t>(U32(Bytes, 22));
  if (U16(Bytes, 26) != 1 || U16(Bytes, 28) != 24 || U32(Bytes, 30) != 0) return false;
  // Rows start where the file says, past the headers; a file that says otherwise is
  // read by Qt, as is one whose rows end early.
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return false;
  if (offset < kFileHeaderSize + infoSize) return false;
  const int rows = height < 0 ? -height : height;
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (offset > Bytes.size() || (Bytes.size() - offset) / rowBytes < static_cast<std::size_t>(rows)) return false;
  const int stride = width * 4;
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows);
  if (size > kMaxImageBytes) return false;

  std::shared_ptr<std::uint8_t> memory(new std::uint8_t[size], std::default_delete<std::uint8_t[]>());
  const TSurface surface{memory.get(), width, rows, stride, TSurfaceFormat::Rgb32};
  // The file holds the bottom row first unless its height is negative.
  for (int y = 0; y < rows; ++y) {
    const int fileRow = height > 0 ? rows - 1 - y : y;
    const std::uint8_t* source = Bytes.data() + offset + static_cast<std::size_t>(fileRow) * rowBytes;
    Row24To32(reinterpret_cast<std::uint32_t*>(surface.Row(y)), source, width);
  }
  Pixels = TPixelBuffer{std::move(memory), surface};
  return true;
}
