// The status bar: its panel text on the bar's colour under a separating line.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "support/ControlOnForm.h"
#include "toolkit/StatusBar.h"

namespace {

// Rebuilds a TColor from the grab's red, green and blue, leaving the alpha out of every
// comparison.
TColor At(const QImage& S, int X, int Y) {
  const QRgb p = S.pixel(X, Y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

TEST(StatusBarTest, ShowsItsTextOnItsColourUnderALine) {
  ControlOnForm<TStatusBar, QWidget> on;
  TStatusBar* bar = on.Control;
  bar->SetBounds(0, 100, 200, 19);
  bar->SetColor(RGB(200, 220, 240));
  bar->SetPanelText("Card found at 300h");
  on.Form->Show();
  const QImage shot = on.Widget()->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(200, 19));
  // Row 0 holds the separating line, checked mid-bar; x 199, the last column of a bar 200 wide,
  // lies past the text and shows the bar's colour.
  EXPECT_EQ(At(shot, 100, 0), clGray);
  EXPECT_EQ(At(shot, 199, 10), RGB(200, 220, 240));
  // Counts pixels off the bar's colour in the first 120 columns from row 2 down; more than 20 of
  // them means text was drawn.
  int textPixels = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 2; y < 19; ++y) textPixels += At(shot, x, y) != RGB(200, 220, 240) ? 1 : 0;
  EXPECT_GT(textPixels, 20);
}

}  // namespace
