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

// The other window, shown, exposed and painted with nothing left to paint, and a window
// about to appear, with the log of their paints.
class RepaintHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Other));
    QTest::qWait(20);
    Log.clear();
  }

  int Count(char Name) const { return static_cast<int>(std::count(Log.begin(), Log.end(), Name)); }

  // Holds repaints for Appearing and asks the other window for one, which does not come
  // within Wait milliseconds.
  void HoldAndUpdateOther(int Wait) {
    HoldOtherRepaintsWhileAppearing(Appearing);
    Other.update();
    QTest::qWait(Wait);
    EXPECT_EQ(Count('o'), 0) << "the other window painted before the new one appeared";
  }

  bool OtherPainted() { return QTest::qWaitFor([&] { return Count('o') == 1; }, 1000); }

  std::vector<char> Log;
  LoggedWindow Other{'o', Log};
  LoggedWindow Appearing{'a', Log};
};

TEST_F(RepaintHoldTest, OtherWindowsPaintAfterTheAppearingWindowIsExposed) {
  HoldAndUpdateOther(30);
  Appearing.show();
  ASSERT_TRUE(OtherPainted());
  EXPECT_EQ(Log.front(), 'a') << "the appearing window paints first";
  EXPECT_TRUE(Appearing.windowHandle()->isExposed());

  // Once it has appeared nothing waits any more.
  Other.update();
  QTest::qWait(10);
  EXPECT_EQ(Count('o'), 2);
}

TEST_F(RepaintHoldTest, AWindowThatNeverAppearsHoldsRepaintsATenthOfASecondAtMost) {
  QElapsedTimer clock;
  clock.start();
  HoldAndUpdateOther(30);
  ASSERT_TRUE(OtherPainted());
  EXPECT_GE(clock.elapsed(), 90);
  EXPECT_LT(clock.elapsed(), 400);
}

TEST_F(RepaintHoldTest, HidingTheAppearingWindowReleasesTheRepaints) {
  QElapsedTimer clock;
  clock.start();
  // Shown and hidden before the display could expose it.
  Appearing.setAttribute(Qt::WA_DontShowOnScreen);
  Appearing.show();
  HoldAndUpdateOther(20);
  Appearing.hide();
  ASSERT_TRUE(OtherPainted());
  EXPECT_LT(clock.elapsed(), 90) << "waited for the limit instead of the hide";
}

}  // namespace
