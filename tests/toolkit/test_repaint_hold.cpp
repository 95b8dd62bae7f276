// While a window appears, the other windows' repaints wait until it is exposed, or at
// most a tenth of a second when it never comes; its own paints are not held.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWindow>
#include <QtTest>
#include <vector>

#include "toolkit/qt/QtRepaintHold.h"

namespace {

// A window that notes each of its paints in a shared log.
class LoggedWindow : public QWidget {
 public:
  LoggedWindow(char Name, std::vector<char>& Log) : FName(Name), FLog(Log) { resize(120, 80); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    FLog.push_back(FName);
  }

 private:
  char FName;
  std::vector<char>& FLog;
};

int Count(const std::vector<char>& Log, char Name) { return static_cast<int>(std::count(Log.begin(), Log.end(), Name)); }

// The other window, shown, exposed and painted, with nothing left to paint.
void ShowSettled(QWidget& Window) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QTest::qWait(20);
}

TEST(RepaintHoldTest, OtherWindowsPaintAfterTheAppearingWindowIsExposed) {
  std::vector<char> log;
  LoggedWindow other('o', log), appearing('a', log);
  ShowSettled(other);
  log.clear();

  HoldOtherRepaintsWhileAppearing(appearing);
  other.update();
  QTest::qWait(30);
  EXPECT_EQ(Count(log, 'o'), 0) << "the other window painted before the new one appeared";

  appearing.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count(log, 'o') == 1; }, 1000));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), 'a') << "the appearing window paints first";
  EXPECT_TRUE(appearing.windowHandle()->isExposed());

  // Once it has appeared nothing waits any more.
  other.update();
  QTest::qWait(10);
  EXPECT_EQ(Count(log, 'o'), 2);
}

TEST(RepaintHoldTest, AWindowThatNeverAppearsHoldsRepaintsATenthOfASecondAtMost) {
  std::vector<char> log;
  LoggedWindow other('o', log), neverShown('n', log);
  ShowSettled(other);
  log.clear();

  QElapsedTimer clock;
  clock.start();
  HoldOtherRepaintsWhileAppearing(neverShown);
  other.update();
  QTest::qWait(30);
  EXPECT_EQ(Count(log, 'o'), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count(log, 'o') == 1; }, 1000));
  EXPECT_GE(clock.elapsed(), 90);
  EXPECT_LT(clock.elapsed(), 400);
}

TEST(RepaintHoldTest, HidingTheAppearingWindowReleasesTheRepaints) {
  std::vector<char> log;
  LoggedWindow other('o', log), appearing('a', log);
  ShowSettled(other);
  log.clear();

  QElapsedTimer clock;
  clock.start();
  // Shown and hidden before the display could expose it.
  appearing.setAttribute(Qt::WA_DontShowOnScreen);
  HoldOtherRepaintsWhileAppearing(appearing);
  other.update();
  appearing.show();
  QTest::qWait(20);
  EXPECT_EQ(Count(log, 'o'), 0);
  appearing.hide();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count(log, 'o') == 1; }, 1000));
  EXPECT_LT(clock.elapsed(), 90) << "waited for the limit instead of the hide";
}

}  // namespace
