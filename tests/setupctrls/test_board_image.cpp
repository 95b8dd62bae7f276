// The board image: drawing rectangle, centring on its window, design position,
// setters and auto-size.
#include <gtest/gtest.h>

#include <memory>

#include "setupctrls/BoardImage.h"
#include "support/TestHelpers.h"
#include "toolkit/Form.h"

namespace {
// Fills a 24-bit picture so each pixel encodes its own position: byte 0 holds x and byte 1 holds
// y, both cut to their low 8 bits, and byte 2 is always 200, so a painted pixel shows which
// picture pixel it came from.
void MakePicture(TPicture& picture, int w, int h) {
  TBitmap* bmp = picture.Bitmap();
  bmp->SetPixelFormat(pf24bit);
  bmp->SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = bmp->ScanLine(y);
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x);
      row[3 * x + 1] = static_cast<std::uint8_t>(y);
      row[3 * x + 2] = 200;
    }
  }
}

// Paints the board the way its window would.
std::unique_ptr<TBitmap> Render(TBoardImage* board) {
  auto surface = std::make_unique<TBitmap>();
  // The paint also triggers the centring on the parent window that the centring test checks, so
  // calling Render alone is enough to move the board.
  PaintOffScreen(*board, *surface, clBlack);
  return surface;
}
}  // namespace

TEST(BoardImage, PictureBoundsFollowStretchAndCenter) {
  struct Case {
    bool Stretch, Center;
    TRect Expected;
  };
  // With stretch, the bounds always equal the 500x300 panel; without it, centring shifts the
  // 600x362 picture by ((500-600)/2, (300-362)/2) = (-50, -31).
  const Case cases[] = {
      {true, false, Rect(0, 0, 500, 300)},
      {true, true, Rect(0, 0, 500, 300)},
      {false, true, Bounds(-50, -31, 600, 362)},
      {false, false, Rect(0, 0, 600, 362)},
  };
  for (const Case& c : cases) {
    TBoardImage board(nullptr);
    board.SetAutoSize(false);
    board.SetBounds(0, 0, 500, 300);
    TPicture picture;
    MakePicture(picture, 600, 362);
    board.SetPicture(picture);
    board.SetStretch(c.Stretch);
    board.SetCenter(c.Center);
    EXPECT_EQ(board.PictureBounds(), c.Expected) << c.Stretch << c.Center;
  }
}

TEST(BoardImage, StretchedPictureFillsThePanel) {
  TBoardImage board(nullptr);
  board.SetAutoSize(false);
  board.SetBounds(0, 0, 300, 181);
  TPicture picture;
  MakePicture(picture, 600, 362);
  board.SetPicture(picture);
  board.SetStretch(true);
  board.SetCenterOnForm(false);
  const std::unique_ptr<TBitmap> painted = Render(&board);
  const TCanvas& img = painted->Canvas();
  // Half size: pixel (x, y) shows the picture near (2x, 2y), whose blue is its x and green its y.
  EXPECT_EQ(GetRValue(img.Pixel(299, 180)), 200);
  // Panel pixel (10, 20) shows picture pixel (20, 40), so green is 40 and blue is 20; the
  // tolerance of 1 allows for rounding when the picture is scaled.
  EXPECT_NEAR(GetGValue(img.Pixel(10, 20)), 40, 1);
  EXPECT_NEAR(GetBValue(img.Pixel(10, 20)), 20, 1);
  // Picture x 598 is stored as 598 % 256 = 86 in its blue byte, so the right edge of the panel
  // must show 86, not 598.
  EXPECT_NEAR(GetBValue(img.Pixel(299, 0)), 598 % 256, 1);
}

TEST(BoardImage, CentresOnItsWindowAndKeepsTheDesignPosition) {
  struct Case {
    int FormWidth, FormHeight;
    int Left, Top;
  };
  // Each expected position is half the gap between the form and the 600x362 board, rounded toward
  // zero: (1288-600)/2 = 344, and (595-600)/2 = -2.5 gives -2.
  const Case cases[] = {{1288, 1002, 344, 320}, {595, 362, -2, 0}, {600, 357, 0, -2}};
  for (const Case& c : cases) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, c.FormWidth, c.FormHeight);
    auto* board = new TBoardImage(form.get());
    board->SetAutoSize(false);
    board->SetBounds(166, 122, 600, 362);
    board->SetParent(form.get());
    Render(board);
    EXPECT_EQ(board->Left(), c.Left);
    EXPECT_EQ(board->Top(), c.Top);
    EXPECT_TRUE(board->PositionRecorded());
    // The design position keeps the bounds set before the paint, not the centred ones.
    EXPECT_EQ(board->DesignLeft(), 166);
    EXPECT_EQ(board->DesignTop(), 122);
    // A later paint neither moves the board again nor records another design position.
    Render(board);
    EXPECT_EQ(board->Left(), c.Left);
    EXPECT_EQ(board->DesignLeft(), 166);
  }
}

// Nothing here is painted, so no centring happens and Left stays at 10 unless the drag itself
// moves the board.
TEST(BoardImage, LeftButtonMovesNothingWhileCentred) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 1000, 800);
  auto* board = new TBoardImage(form.get());
  board->SetAutoSize(false);
  board->SetBounds(10, 10, 600, 362);
  board->SetParent(form.get());
  board->Perform(TWMMouse(WM_LBUTTONDOWN, 5, 5));
  board->Perform(TWMMouse(WM_MOUSEMOVE, 50, 50));
  board->Perform(TWMMouse(WM_LBUTTONUP, 50, 50));
  EXPECT_EQ(board->Left(), 10);
  EXPECT_EQ(board->Cursor(), crDefault);
  EXPECT_TRUE(board->LeftButtonReleased());
  // The next press clears the released flag.
  board->Perform(TWMMouse(WM_LBUTTONDOWN, 5, 5));
  EXPECT_FALSE(board->LeftButtonReleased());
}

TEST(BoardImage, SettersRepaintOnlyOnChangeAndAutoSizeTakesThePictureSize) {
  TBoardImage board(nullptr);
  EXPECT_EQ(board.Width(), 105);
  EXPECT_TRUE(board.AutoSize());
  EXPECT_TRUE(board.Scale());
  EXPECT_TRUE(board.CenterOnForm());
  TPicture picture;
  MakePicture(picture, 60, 40);
  // With auto-size on, setting the picture resizes the board from 105 wide to the 60x40 picture.
  board.SetPicture(picture);
  EXPECT_EQ(board.Width(), 60);
  EXPECT_EQ(board.Height(), 40);
  EXPECT_DOUBLE_EQ(board.HeightToWidth(), 40.0 / 60.0);
  // The opaque flag is set once the picture covers the panel.
  EXPECT_TRUE(board.Opaque());

  TBoardImage fixed(nullptr);
  fixed.SetAutoSize(false);
  fixed.SetBounds(0, 0, 600, 362);
  fixed.SetPicture(picture);
  EXPECT_EQ(fixed.Width(), 600);
  // A 60x40 picture leaves most of a 600x362 panel uncovered, so the board is not opaque until
  // stretch makes the picture fill the panel.
  EXPECT_FALSE(fixed.Opaque());
  fixed.SetStretch(true);
  EXPECT_TRUE(fixed.Opaque());
}

TEST(BoardImage, EmptyPictureDrawsNothing) {
  TBoardImage board(nullptr);
  board.SetAutoSize(false);
  board.SetBounds(0, 0, 20, 20);
  board.SetCenterOnForm(false);
  EXPECT_FALSE(board.Opaque());
  const std::unique_ptr<TBitmap> img = Render(&board);
  // Only the panel's background colour shows.
  EXPECT_EQ(img->Canvas().Pixel(10, 10), img->Canvas().Pixel(0, 0));
  // The surface was filled with black, so this check shows the panel painted its own background
  // over it.
  EXPECT_NE(img->Canvas().Pixel(10, 10), clBlack);
}
