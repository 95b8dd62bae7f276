// A form's Left, Top, Width and Height are its outer rectangle, frame included, also
// before its window is first shown: the frame of its style is known beforehand, so a
// size given as an outer size and one given as a client size both come out as given.
#include <gtest/gtest.h>

#include <QtTest>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/qt/QtHandles.h"

namespace {

struct TShownSizes {
  QSize Outer;
  QSize Inner;
};

TShownSizes Show(TForm& Form) {
  Form.Show();
  QWidget* window = QtWindowOf(Form.Window());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  return {window->frameGeometry().size(), window->geometry().size()};
}

TEST(FormFrameTest, OuterAndClientSizesComeOutAsGivenBeforeTheFirstShow) {
  // Each axis is given either as an outer size or as a client size (0: not given, the
  // new form's outer 320 x 240 stands).
  struct Row {
    const char* Case;
    TFormBorderStyle Border;
    int OuterWidth, OuterHeight;
    int ClientWidth, ClientHeight;
  };
  const Row rows[] = {
      {"a new window keeps its outer 320 x 240", bsSizeable, 0, 0, 0, 0},
      {"an outer size given", bsSizeToolWin, 194, 141, 0, 0},
      {"a client size given", bsSizeable, 0, 0, 305, 122},
      {"an outer width and a client height", bsSizeToolWin, 194, 0, 0, 225},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    TForm form(nullptr);
    form.SetBorderStyle(row.Border);
    form.SetBounds(40, 30, row.OuterWidth > 0 ? row.OuterWidth : 320, row.OuterHeight > 0 ? row.OuterHeight : 240);
    if (row.ClientWidth > 0) form.SetClientWidth(row.ClientWidth);
    if (row.ClientHeight > 0) form.SetClientHeight(row.ClientHeight);
    const QSize frame(form.Width() - form.ClientWidth(), form.Height() - form.ClientHeight());
    ASSERT_GT(frame.width(), 0) << "the headless screen's windows have a frame, known before they are shown";

    const TShownSizes shown = Show(form);
    EXPECT_EQ(shown.Outer - shown.Inner, frame);
    if (row.ClientWidth > 0)
      EXPECT_EQ(shown.Inner.width(), row.ClientWidth);
    else
      EXPECT_EQ(shown.Outer.width(), row.OuterWidth > 0 ? row.OuterWidth : 320);
    if (row.ClientHeight > 0)
      EXPECT_EQ(shown.Inner.height(), row.ClientHeight);
    else
      EXPECT_EQ(shown.Outer.height(), row.OuterHeight > 0 ? row.OuterHeight : 240);
    // The form says what the window shows.
    EXPECT_EQ(QSize(form.Width(), form.Height()), shown.Outer);
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), shown.Inner);
  }
}

}  // namespace
