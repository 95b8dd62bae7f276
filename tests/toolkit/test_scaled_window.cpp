// Windows on displays at other scales: the headless screens of this test stand at 150 %
// and 200 % (tests/support/offscreen-scaled.json). What a window shows is its controls'
// drawing in device pixels, for the small control that keeps a picture of its drawing
// as for the large one painted straight into the window; and a window moved to a screen
// of another scale is drawn again at that scale.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QtTest>
#include <algorithm>

#include "support/TestHelpers.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

TPanel* MakePanel(TForm& Form, const TRect& Bounds, TColor Color) {
  auto* panel = new TPanel(&Form);
  panel->SetParent(&Form);
  panel->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  panel->SetBevelInner(bvLowered);
  panel->SetColor(Color);
  return panel;
}

// How many device pixels of Panel, as its window shows them on the screen, differ from
// its drawing at the window's scale, of those the screen grab reaches (a good part).
int DifferingPixels(TForm& Form, TPanel& Panel) {
  QWidget* window = QtWindowOf(Form.Window());
  const double scale = window->devicePixelRatioF();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
  const QPoint offset = QtWidgetOf(Panel.Handle())->mapTo(window, QPoint(0, 0));
  TBitmap drawing;
  const TDeviceMap map = PaintOffScreenScaled(Panel, drawing, clBlack, scale, TPoint{offset.x(), offset.y()});
  const TRect area = map.Map(Panel.ClientRect());
  const TPoint at{ScaleEdge(offset.x(), scale), ScaleEdge(offset.y(), scale)};
  const int width = std::min(area.Width(), shown.width() - at.x);
  const int height = std::min(area.Height(), shown.height() - at.y);
  EXPECT_GE(4 * width * height, area.Width() * area.Height());
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb p = shown.pixel(at.x + x, at.y + y);
      differing += RGB(qRed(p), qGreen(p), qBlue(p)) != drawing.Canvas().Pixel(x, y);
    }
  return differing;
}

}  // namespace

TEST(ScaledWindowTest, TheWindowShowsTheDrawingOfItsScreensScaleAndFollowsAMoveToAnother) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2) << "runs on two headless screens at 150 % and 200 % (ctest sets them)";
  TForm form(nullptr);
  form.SetBounds(40, 30, 460, 420);
  form.SetColor(RGB(0, 128, 0));
  // One panel small enough to keep a picture of its drawing, one painted straight; each
  // with text, so that the font at its device size shows too. The screen grab reaches
  // only the window's first logical width and height of device pixels, so the panels
  // lie in the first half of the window.
  TPanel* small = MakePanel(form, Bounds(7, 5, 61, 37), RGB(200, 200, 40));
  small->SetCaption("Keep");
  TPanel* large = MakePanel(form, Bounds(3, 51, 331, 311), RGB(40, 90, 200));
  auto* label = new TLabel(&form);
  label->SetParent(large);
  label->SetBounds(11, 9, 60, 15);
  label->SetCaption("Straight A9");
  form.Show();
  QWidget* window = QtWindowOf(form.Window());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QCoreApplication::processEvents();
  EXPECT_EQ(window->devicePixelRatioF(), 1.5);
  EXPECT_EQ(DifferingPixels(form, *small), 0);
  EXPECT_EQ(DifferingPixels(form, *large), 0);

  // Moved onto the screen at 200 %: Qt repaints the window, and every control is
  // drawn anew at that scale, the kept picture included.
  form.SetBounds(2000, 30, 460, 420);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->devicePixelRatioF() == 2.0; }));
  QTest::qWait(50);
  QCoreApplication::processEvents();
  EXPECT_EQ(DifferingPixels(form, *small), 0);
  EXPECT_EQ(DifferingPixels(form, *large), 0);
}
