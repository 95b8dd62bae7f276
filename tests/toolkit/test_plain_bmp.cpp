// The plain BMP reader: the files it takes come out exactly as Qt's reader gives
// them, and every other file is left to Qt's reader.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/qt/PlainBmp.h"

namespace {

struct TBmp {
  // Width and Height go into the header as given, so zero and negative values can be tested.
  int Width = 5, Height = 3;  // a negative height stores the top row first
  int Bits = 24;
  int InfoSize = 40;
  // The value written into the header's compression field; 0 means uncompressed rows.
  int Compression = 0;
  // Extra bytes between the headers and the first row, which the pixel offset in the header skips.
  int Gap = 0;  // bytes between the headers and the rows
};

void Put16(std::vector<std::uint8_t>& F, size_t At, int V) {
  F[At] = static_cast<std::uint8_t>(V & 0xFF);
  F[At + 1] = static_cast<std::uint8_t>((V >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& F, size_t At, int V) {
  Put16(F, At, V & 0xFFFF);
  Put16(F, At + 2, (V >> 16) & 0xFFFF);
}

// A file of the given kind whose pixel bytes all differ from their neighbours.
std::vector<std::uint8_t> MakeBmp(const TBmp& B) {
  const int rows = B.Height < 0 ? -B.Height : B.Height;
  // Each row is padded to a multiple of four bytes. For example, 5 pixels at 24 bits take 15
  // bytes, padded to 16.
  const int stride = (B.Width * B.Bits / 8 + 3) / 4 * 4;
  // The 14-byte file header, then the info header, then the gap: 14 + 40 + 0 = 54 by default.
  const int offset = 14 + B.InfoSize + B.Gap;
  std::vector<std::uint8_t> f(static_cast<size_t>(offset + stride * rows), 0);
  f[0] = 'B';
  f[1] = 'M';
  // Header fields are little-endian, at BMP's fixed offsets: total size at 2, pixel offset at 10,
  // info size at 14, then width, height, planes, bits and compression.
  Put32(f, 2, static_cast<int>(f.size()));
  Put32(f, 10, offset);
  Put32(f, 14, B.InfoSize);
  Put32(f, 18, B.Width);
  Put32(f, 22, B.Height);
  Put16(f, 26, 1);
  Put16(f, 28, B.Bits);
  Put32(f, 30, B.Compression);
  // Only the pixel bytes are filled. Each byte is i * 37 + i / 7, truncated to a byte.
  for (size_t i = static_cast<size_t>(offset); i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  return f;
}

QImage QtReads(const std::vector<std::uint8_t>& Bytes) {
  // The "BMP" format name makes Qt use its BMP reader rather than guessing from the bytes.
  return QImage::fromData(Bytes.data(), static_cast<int>(Bytes.size()), "BMP");
}

}  // namespace

TEST(PlainBmp, ReadsAsQtReads) {
  struct Case {
    const char* Name;
    TBmp Bmp;
  };
  const Case cases[] = {
      {"five pixels a row, padded", {5, 3}},
      {"four pixels a row, no padding", {4, 2}},
      {"one pixel", {1, 1}},
      {"widths around a group of four", {7, 4}},
      {"top row first", {6, -3}},
      {"rows past a gap", {3, 2, 24, 40, 0, 10}},
      {"the card's size", {600, 362}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::uint8_t> bytes = MakeBmp(c.Bmp);
    const QImage expected = QtReads(bytes);
    // Qt gives 24-bit files as Format_RGB32, one 32-bit word per pixel, which the decoded rows
    // must match.
    ASSERT_EQ(expected.format(), QImage::Format_RGB32);
    TPixelBuffer pixels;
    ASSERT_TRUE(DecodePlainBmp(bytes, pixels));
    ASSERT_EQ(pixels.Surface.Width, expected.width());
    ASSERT_EQ(pixels.Surface.Height, expected.height());
    EXPECT_EQ(pixels.Surface.Format, TSurfaceFormat::Rgb32);
    for (int y = 0; y < expected.height(); ++y) {
      // Row(y) is read as 32-bit pixels, compared with QImage::pixel word for word.
      const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.Surface.Row(y));
      for (int x = 0; x < expected.width(); ++x)
        ASSERT_EQ(row[x], expected.pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST(PlainBmp, OtherFilesAreLeftToQt) {
  struct Case {
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Make;
  };
  const Case cases[] = {
      {"32 bits a pixel", [] { return MakeBmp({5, 3, 32}); }},
      {"8 bits a pixel", [] { return MakeBmp({5, 3, 8}); }},
      {"compressed", [] { return MakeBmp({5, 3, 24, 40, 1}); }},
      {"a later header", [] { return MakeBmp({5, 3, 24, 124}); }},
      {"the old core header", [] { return MakeBmp({5, 3, 24, 12}); }},
      {"rows that end early", [] {
         std::vector<std::uint8_t> f = MakeBmp({5, 3});
         // The file is one byte short, so the last row is incomplete.
         f.resize(f.size() - 1);
         return f;
       }},
      {"rows said to start inside the headers", [] {
         std::vector<std::uint8_t> f = MakeBmp({5, 3});
         // Points the rows at offset 40, which lies inside the 54 bytes of headers.
         Put32(f, 10, 40);
         return f;
       }},
      {"no width", [] { return MakeBmp({0, 3}); }},
      {"no height", [] { return MakeBmp({5, 0}); }},
      {"not a BMP file", [] { return std::vector<std::uint8_t>(80, 'x'); }},
      {"a header alone", [] { return std::vector<std::uint8_t>{'B', 'M'}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TPixelBuffer pixels;
    EXPECT_FALSE(DecodePlainBmp(c.Make(), pixels));
    // A rejected file leaves the buffer without memory.
    EXPECT_EQ(pixels.Memory, nullptr);
  }
}
