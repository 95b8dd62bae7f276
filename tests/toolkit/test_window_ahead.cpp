// Once the first window has been painted and its idle work is done, a window is made
// ahead for the next form: native window and backing store ready, hidden, waiting, of
// the kind last asked for. The form that takes it must get every message of it; a form
// of another kind gets a window of its own; the next spare, of the kind last asked for,
// follows later.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QtTest>
#include <memory>
#include <set>

#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// The hidden top-level windows that are made (native window and all) and belong to none
// of the given windows: the spares.
std::set<QWidget*> Spares(const std::set<QWidget*>& Forms) {
  std::set<QWidget*> spares;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->isVisible() && w->testAttribute(Qt::WA_WState_Created) && w->backingStore() != nullptr &&
        Forms.count(w) == 0)
      spares.insert(w);
  return spares;
}

QWidget* WaitForOneSpare(const std::set<QWidget*>& Forms) {
  if (!QTest::qWaitFor([&] { return Spares(Forms).size() == 1; }, 2000)) return nullptr;
  return *Spares(Forms).begin();
}

TEST(WindowAheadTest, TheNextFormTakesAWindowMadeAheadAndGetsItsMessages) {
  TForm first(nullptr);
  first.SetBounds(50, 50, 300, 200);
  // Nothing is made ahead before a window has been painted.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Spares({}).empty());
  first.Show();
  QWidget* firstWindow = QtWindowOf(first.Window());
  QWidget* spare = WaitForOneSpare({firstWindow});
  ASSERT_NE(spare, nullptr);
  const WId native = spare->winId();

  auto second = std::make_unique<TForm>(nullptr);
  second->SetBounds(400, 300, 240, 180);
  second->SetColor(RGB(0, 128, 0));
  auto* panel = new TPanel(second.get());
  panel->SetParent(second.get());
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clRed);
  panel->SetBounds(10, 10, 40, 30);
  second->Show();
  QWidget* secondWindow = QtWindowOf(second->Window());
  EXPECT_EQ(secondWindow, spare);
  EXPECT_EQ(secondWindow->winId(), native);
  EXPECT_TRUE(secondWindow->isVisible());
  QWidget* client = QtWidgetOf(second->Handle());
  EXPECT_EQ(client->window(), secondWindow);
  EXPECT_EQ(client->width(), second->ClientWidth());

  // The form paints its client area, and its panel there, in the window made ahead.
  QTest::qWait(20);
  const QImage shown = client->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 128, 0));
  EXPECT_EQ(shown.pixelColor(20, 20), QColor(255, 0, 0));

  // The window's own events reach the form: its close box hides the form.
  secondWindow->close();
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(secondWindow->isVisible());

  // A new spare follows a while after the last one was taken, and a freed form frees
  // the window it took.
  QWidget* next = WaitForOneSpare({firstWindow, secondWindow});
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, spare);
  const QPointer<QWidget> taken = secondWindow;
  second.reset();
  EXPECT_TRUE(taken.isNull());

  // A tool window does not take a spare made for a normal one; the next spare is made
  // for a tool window, and the normal one it replaces is freed.
  TForm tool(nullptr);
  tool.SetBorderStyle(bsSizeToolWin);
  tool.SetBounds(500, 100, 200, 150);
  tool.Show();
  QWidget* toolWindow = QtWindowOf(tool.Window());
  EXPECT_NE(toolWindow, next);
  EXPECT_TRUE(toolWindow->windowFlags().testFlag(Qt::Tool));
  const QPointer<QWidget> replaced = next;
  ASSERT_TRUE(QTest::qWaitFor([&] { return replaced.isNull(); }, 2000));
  QWidget* toolSpare = WaitForOneSpare({firstWindow, toolWindow});
  ASSERT_NE(toolSpare, nullptr);
  EXPECT_TRUE(toolSpare->windowFlags().testFlag(Qt::Tool));
}

}  // namespace
