// Where the pointer is for a form's window: its frame counts as the window, leaving
// through the frame is reported to the form, and where the window system gives no
// positions the window's own enter and leave decide, a leave being reported after the
// pointer's entering the next window.
#include <gtest/gtest.h>

#include <QCursor>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "support/QtInput.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// Counts the leave notices that the form hears about itself (not those a control on it
// passes on) and runs OnLeave on each.
class LeaveCountingForm : public TForm {
 public:
  using TForm::TForm;
  int Leaves = 0;
  std::function<void()> OnLeave;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_MOUSELEAVE && static_cast<TCMMouseNotice&>(Message).Child == nullptr) {
      ++Leaves;
      if (OnLeave) OnLeave();
    }
    TForm::WndProc(Message);
  }
};

std::unique_ptr<LeaveCountingForm> ShownForm(int Left, int Top) {
  auto form = std::make_unique<LeaveCountingForm>(nullptr);
  form->SetBounds(Left, Top, 300, 200);
  form->Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(form->Window())));
  return form;
}

// Moves the pointer; the headless screen reports its entering and leaving the windows'
// client areas as a display would, and nothing about frames.
void MovePointer(int X, int Y) {
  QCursor::setPos(X, Y);
  QCoreApplication::processEvents();
}

// Waits long enough for the frame watch to look at the pointer a few times.
void LetTheWatchLook() { QTest::qWait(80); }

TEST(WindowPointerTest, LeavingThroughTheFrameIsReportedOnceThePointerIsOutside) {
  auto form = ShownForm(100, 100);
  QWidget* window = QtWindowOf(form->Window());
  const QRect inner = window->geometry(), outer = window->frameGeometry();
  ASSERT_LT(outer.left(), inner.left()) << "the headless screen's windows have a frame";
  const int middle = inner.center().y();
  // Whether the pointer was over the window, frame included, at each leave notice.
  std::vector<bool> insideAtLeave;
  form->OnLeave = [&] { insideAtLeave.push_back(form->PointerInside()); };

  // From the client area onto the frame: the client area reports the leave, and the
  // pointer is still the window's.
  MovePointer(inner.left() + 20, middle);
  MovePointer(outer.left(), middle);
  EXPECT_EQ(insideAtLeave, std::vector<bool>({true}));
  LetTheWatchLook();
  EXPECT_EQ(insideAtLeave.size(), 1u);

  // Off the frame: the form hears of it.
  MovePointer(outer.left() - 10, middle);
  for (int i = 0; i < 100 && insideAtLeave.size() < 2; ++i) QTest::qWait(10);
  EXPECT_EQ(insideAtLeave, std::vector<bool>({true, false}));

  // Onto the frame and back into the client area, which reports the pointer itself: the
  // watch ends, and the client area alone reports the pointer's leaving straight out.
  MovePointer(inner.left() + 20, middle);
  MovePointer(outer.left(), middle);
  MovePointer(inner.left() + 20, middle);
  LetTheWatchLook();
  MovePointer(outer.left() - 10, middle);
  LetTheWatchLook();
  EXPECT_EQ(insideAtLeave, std::vector<bool>({true, false, true, false}));
}

class UnknownPositionsTest : public ::testing::Test {
 protected:
  PointerPositionsUnknown FUnknown;
};

TEST_F(UnknownPositionsTest, TheWindowSaysWhereThePointerIsAndALeaveComesAfterTheNextEnter) {
  auto first = ShownForm(100, 100);
  auto second = ShownForm(600, 100);
  QWidget* firstClient = QtWidgetOf(first->Handle());
  QWidget* secondClient = QtWidgetOf(second->Handle());
  // Far from both windows: no position counts.
  QCursor::setPos(1200, 1000);

  SendEnterOrLeave(firstClient, QEvent::Enter);
  EXPECT_TRUE(first->PointerInside());
  EXPECT_FALSE(second->PointerInside());

  // From the first window into the second, as the window system reports it: the leave,
  // then the enter. By the time the first form hears of the leave, the pointer is known
  // to be in the second window.
  bool inSecondAtLeave = false;
  first->OnLeave = [&] { inSecondAtLeave = second->PointerInside(); };
  SendEnterOrLeave(firstClient, QEvent::Leave);
  SendEnterOrLeave(secondClient, QEvent::Enter);
  EXPECT_EQ(first->Leaves, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(first->Leaves, 1);
  EXPECT_TRUE(inSecondAtLeave);
  EXPECT_FALSE(first->PointerInside());

  // Out and straight back in before the leave was handled: nothing to report.
  SendEnterOrLeave(secondClient, QEvent::Leave);
  SendEnterOrLeave(secondClient, QEvent::Enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(second->Leaves, 0);
  EXPECT_TRUE(second->PointerInside());
}

}  // namespace
