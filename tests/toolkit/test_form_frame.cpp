// A form's Left, Top, Width and Height are its outer rectangle, frame included, also
// before its window is first shown: a size given as an outer size and one given as a
// client size both come out as given, whether the frame of the form's style was known
// when the sizes were given or the window manager answered only once the window was made.
#include <gtest/gtest.h>

#include <QtTest>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/QtWindowStyle.h"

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
  for (const bool late : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.Case) + (late ? ", the frame answered late" : ", the frame known"));
      SetFrameAnswersLateForTesting(late);
      TForm form(nullptr);
      form.SetBorderStyle(row.Border);
      form.SetBounds(40, 30, row.OuterWidth > 0 ? row.OuterWidth : 320, row.OuterHeight > 0 ? row.OuterHeight : 240);
      if (row.ClientWidth > 0) form.SetClientWidth(row.ClientWidth);
      if (row.ClientHeight > 0) form.SetClientHeight(row.ClientHeight);
      const QSize frameBefore(form.Width() - form.ClientWidth(), form.Height() - form.ClientHeight());
      // A control anchored to every edge keeps its distances to them in the client area shown.
      auto* panel = new TPanel(&form);
      panel->SetBounds(8, 8, form.ClientWidth() - 16, form.ClientHeight() - 16);
      panel->SetParent(&form);
      panel->SetAnchors({akLeft, akTop, akRight, akBottom});

      const TShownSizes shown = Show(form);
      const QSize frame = shown.Outer - shown.Inner;
      ASSERT_GT(frame.width(), 0) << "the headless screen's windows have a frame";
      EXPECT_EQ(frameBefore, late ? QSize(0, 0) : frame) << "the frame the sizes were worked out with";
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
      EXPECT_EQ(QSize(panel->Width(), panel->Height()), shown.Inner - QSize(16, 16));
    }
  }
  SetFrameAnswersLateForTesting(false);
}

}  // namespace
