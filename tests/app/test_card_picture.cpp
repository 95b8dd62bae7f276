// The card picture as the program reads it from its resources. On a display at 200 %
// the card is drawn from its larger version only, and the picture lets go of its own
// pixels until they are asked for again: every way of asking must give them back whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Resources.h"

namespace {

const char* const kCard = ":/card.bmp";
constexpr int kWidth = 600;
constexpr int kHeight = 362;

// The picture's pixels as blue, green, red bytes, row after row.
using TRgbRows = std::vector<std::uint8_t>;

TRgbRows RowsOf(const TSurface& S) {
  TRgbRows rows;
  for (int y = 0; y < S.Height; ++y)
    for (int x = 0; x < S.Width; ++x) {
      const std::uint8_t* p = S.Row(y) + x * BytesPerPixel(S.Format);
      rows.insert(rows.end(), p, p + 3);
    }
  return rows;
}

// The pixels as the picture itself gives them, read from a fresh copy of the card.
TRgbRows CardRows() {
  TBitmap fresh;
  EXPECT_TRUE(fresh.LoadFromFile(kCard));
  const TSurface* own = fresh.DrawingSurface();
  return own != nullptr ? RowsOf(*own) : TRgbRows{};
}

}  // namespace

TEST(CardPicture, ItsOwnPixelsComeBackAfterTheLargerVersionWasDrawn) {
  TK_INIT_RESOURCES(resources);
  const TRgbRows expected = CardRows();
  ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth) * kHeight * 3);

  struct Case {
    const char* How;
    std::function<TRgbRows(TBitmap&)> Read;
  };
  const Case cases[] = {
      {"drawn at its own size",
       [](TBitmap& B) {
         const TSurface* S = B.DrawingSurfaceFor(kWidth, kHeight);
         return S != nullptr ? RowsOf(*S) : TRgbRows{};
       }},
      {"drawn onto another bitmap",
       [](TBitmap& B) {
         TBitmap target;
         target.SetSize(kWidth, kHeight);
         target.Canvas().Draw(0, 0, &B);
         const TSurface* S = target.DrawingSurface();
         return S != nullptr ? RowsOf(*S) : TRgbRows{};
       }},
      {"read row by row",
       [](TBitmap& B) {
         const TBitmap& loaded = B;
         TRgbRows rows;
         for (int y = 0; y < kHeight; ++y) rows.insert(rows.end(), loaded.ScanLine(y), loaded.ScanLine(y) + kWidth * 3);
         return rows;
       }},
      {"copied, then drawn",
       [](TBitmap& B) {
         TBitmap copy;
         copy.Assign(B);
         const TSurface* S = copy.DrawingSurface();
         return S != nullptr ? RowsOf(*S) : TRgbRows{};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.How);
    TBitmap card;
    ASSERT_TRUE(card.LoadFromFile(kCard));
    const TSurface* twice = card.DrawingSurfaceFor(2 * kWidth, 2 * kHeight);
    ASSERT_NE(twice, nullptr);
    ASSERT_EQ(twice->Width, 2 * kWidth);
    EXPECT_TRUE(c.Read(card) == expected);
    // Drawn at 200 % again afterwards, the larger version still serves.
    twice = card.DrawingSurfaceFor(2 * kWidth, 2 * kHeight);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->Width, 2 * kWidth);
  }
}
