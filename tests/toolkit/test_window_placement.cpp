// The rules of where a window goes: kept inside an area with one correction per axis,
// centred in an area, and on which of the desktop's monitors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/WindowPlacement.h"

namespace {

// A fixed set of monitors for one test.
struct FixedMonitors {
  // Installs the given monitors in place of the real ones while the object lives; the destructor
  // hands Screen an empty list as it ends, at the end of each row or test.
  explicit FixedMonitors(std::vector<TMonitor> Monitors) { Screen::SetMonitorsForTesting(std::move(Monitors)); }
  ~FixedMonitors() { Screen::SetMonitorsForTesting({}); }
};

// Builds monitors with the given bounds in the order given; that order decides MonitorAt's choice
// when a point is as near to two of them.
std::vector<TMonitor> Monitors(std::initializer_list<TRect> Bounds) {
  std::vector<TMonitor> monitors;
  for (const TRect& b : Bounds) monitors.push_back(TMonitor{b, 1.0});
  return monitors;
}

// Two 1280 by 1024 monitors side by side; Rect takes right and bottom edges, so kRight spans x
// 1280 to 2560, while Bounds elsewhere takes a width and a height.
const TRect kLeft = Rect(0, 0, 1280, 1024);
const TRect kRight = Rect(1280, 0, 2560, 1024);

TEST(WindowPlacementTest, KeptInsideCorrectsEachAxisOnce) {
  struct Row {
    const char* Case;
    TRect Window;
    TRect Area;
    TPoint Corner;
  };
  const TRect screen = Rect(0, 0, 800, 600);
  // Each axis gets at most one move: an edge before the area goes to its start, otherwise an edge
  // past its end is pulled back to it. Bounds(700, 500, 194, 141) ends at 894 and 641, so it moves
  // to 800 - 194 = 606 and 600 - 141 = 459; 900 wide from x 10 becomes 800 - 900 = -100 and is not
  // moved again to 0.
  const Row rows[] = {
      {"inside: stays", Bounds(10, 20, 194, 141), screen, {10, 20}},
      {"touching the right and bottom edges: stays", Bounds(606, 459, 194, 141), screen, {606, 459}},
      {"before the left and top edges: moved to them", Bounds(-20, -5, 194, 141), screen, {0, 0}},
      {"past the right and bottom edges: moved back to end there", Bounds(700, 500, 194, 141), screen, {606, 459}},
      {"wider than the area, from inside: starts before it", Bounds(10, 10, 900, 141), screen, {-100, 10}},
      {"wider than the area, from before it: only moved to its start", Bounds(-10, 10, 900, 141), screen, {0, 10}},
      {"an area that does not start at 0", Bounds(1200, -30, 194, 141), Rect(1280, 0, 2560, 1024), {1280, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const TPoint corner = KeptInside(row.Window, row.Area);
    EXPECT_EQ(corner.x, row.Corner.x);
    EXPECT_EQ(corner.y, row.Corner.y);
  }
}

TEST(WindowPlacementTest, CentredInTruncatesHalfPixelsTowardZero) {
  struct Row {
    const char* Case;
    TSize Size;
    TRect Area;
    TPoint Corner;
  };
  // The corner is the area's start plus half the margin, truncated: (800 - 201) / 2 = 299.5 gives
  // 299, leaving 300 on the right; (100 - 105) / 2 = -2.5 gives -2, not -3; in Rect(100, 50, 500,
  // 250) it is 100 + 200 / 2 = 200 and 50 + 100 / 2 = 100.
  const Row rows[] = {
      {"an even margin", {200, 100}, Rect(0, 0, 800, 600), {300, 250}},
      {"an odd margin: the half pixel goes right and down", {201, 101}, Rect(0, 0, 800, 600), {299, 249}},
      {"in an area that does not start at 0", {200, 100}, Rect(100, 50, 500, 250), {200, 100}},
      {"larger than the area by an odd amount", {105, 105}, Rect(0, 0, 100, 100), {-2, -2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    const TPoint corner = CentredIn(row.Size, row.Area);
    EXPECT_EQ(corner.x, row.Corner.x);
    EXPECT_EQ(corner.y, row.Corner.y);
  }
}

// Which monitor a point picks, and a window kept on that monitor, once per axis.
TEST(WindowPlacementTest, TheMonitorOfAPointAndAWindowKeptOnIt) {
  struct Row {
    const char* Case;
    std::vector<TMonitor> Monitors;
    TPoint At;
    int Monitor;  // the index of the monitor chosen
    TRect Window;
    TPoint Corner;
  };
  const TRect big = Rect(0, 0, 1920, 1080);
  // Edges are exclusive: 2400 + 194 = 2594 passes 2560, giving 2366. For the tie, the left
  // monitor's last column is 1279 and the right one's first is 1381, each 51 from x 1330, so the
  // first listed wins. The point (2000, 900) lies 132 below the 768-high right monitor but far
  // right of the left one. A 900 by 700 window on the 800 by 600 monitor goes to 2080 - 900 = 1180
  // and 600 - 700 = -100.
  const Row rows[] = {
      {"side by side, on the right one: kept at its right edge", Monitors({kLeft, kRight}), {2500, 500}, 1,
       Bounds(2400, 100, 194, 141), {2366, 100}},
      {"side by side, a window reaching back onto the left one: moved to the right one's left edge",
       Monitors({kLeft, kRight}), {1300, 500}, 1, Bounds(1200, 100, 194, 141), {1280, 100}},
      {"side by side, on the left one: kept at its right edge, not the desktop's", Monitors({kLeft, kRight}),
       {1200, 500}, 0, Bounds(1200, 100, 194, 141), {1086, 100}},
      {"stacked, on the lower one: kept at its bottom edge", Monitors({kLeft, Rect(0, 1024, 1280, 2048)}),
       {600, 1900}, 1, Bounds(600, 1950, 194, 141), {600, 1907}},
      {"different sizes: the smaller one's bottom edge", Monitors({big, Rect(1920, 0, 3200, 1024)}), {2000, 1000},
       1, Bounds(2000, 950, 194, 141), {2000, 883}},
      {"different sizes: the larger one's bottom edge", Monitors({big, Rect(1920, 0, 3200, 1024)}), {1000, 1000},
       0, Bounds(1000, 1000, 194, 141), {1000, 939}},
      {"a monitor left of the first one, the desktop's origin moved", Monitors({kLeft, Rect(-1280, 0, 0, 1024)}),
       {-100, 500}, 1, Bounds(-150, 900, 194, 141), {-194, 883}},
      {"a monitor above the first one", Monitors({kLeft, Rect(0, -1024, 1280, 0)}), {640, -10}, 1,
       Bounds(640, -1100, 194, 141), {640, -1024}},
      {"a window larger than its monitor: starts before it", Monitors({kLeft, Rect(1280, 0, 2080, 600)}),
       {1300, 100}, 1, Bounds(1300, 100, 900, 700), {1180, -100}},
      {"a point on no monitor: the nearest one", Monitors({kLeft, Rect(1280, 0, 2560, 768)}), {2000, 900}, 1,
       Bounds(1900, 850, 194, 141), {1900, 627}},
      {"a point as near to two monitors: the one listed first", Monitors({kLeft, Rect(1381, 0, 2661, 1024)}),
       {1330, 500}, 0, Bounds(1300, 100, 194, 141), {1086, 100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    // A new FixedMonitors per row, so each row's monitors are in place before MonitorAt is asked
    // and gone when the row ends.
    FixedMonitors monitors(row.Monitors);
    // The monitor picked is matched to the row's entry by its bounds, and the window is then kept
    // inside that monitor alone, not the whole desktop.
    EXPECT_EQ(Screen::MonitorAt(row.At).Bounds, row.Monitors[static_cast<size_t>(row.Monitor)].Bounds);
    const TPoint corner = KeptInside(row.Window, Screen::MonitorAt(row.At).Bounds);
    EXPECT_EQ(corner.x, row.Corner.x);
    EXPECT_EQ(corner.y, row.Corner.y);
  }
}

TEST(WindowPlacementTest, LyingOnOneMonitor) {
  // Only a rectangle wholly inside a single monitor passes: Bounds(2366, 883, 194, 141) ends
  // exactly at 2560 and 1024, the right monitor's exclusive edges, while one reaching 2594 does
  // not.
  FixedMonitors monitors(Monitors({kLeft, kRight}));
  EXPECT_TRUE(Screen::LiesOnOneMonitor(Bounds(0, 0, 1280, 1024)));
  EXPECT_TRUE(Screen::LiesOnOneMonitor(Bounds(2366, 883, 194, 141)));
  EXPECT_FALSE(Screen::LiesOnOneMonitor(Bounds(1200, 100, 194, 141))) << "across both";
  EXPECT_FALSE(Screen::LiesOnOneMonitor(Bounds(2400, 100, 194, 141))) << "past the right edge";
  EXPECT_FALSE(Screen::LiesOnOneMonitor(Bounds(3000, 100, 194, 141))) << "on none";
}

// A form and the main window it belongs to (its owner), both shown in the normal state,
// the main window where the program put it.
struct OwnedForm {
  OwnedForm(const TRect& MainBounds, TPosition Position, const TRect& Bounds) {
    // The main window is placed as designed, so it stands at MainBounds, and it is shown before
    // the form whose Position may depend on it; events are processed before Corner is read.
    Main->SetPosition(poDesigned);
    Main->SetBounds(MainBounds.Left, MainBounds.Top, MainBounds.Width(), MainBounds.Height());
    Main->ShowForm();
    Form->SetPosition(Position);
    Form->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    Form->ShowForm();
    QCoreApplication::processEvents();
  }
  TPoint Corner() const { return TPoint{Form->Left(), Form->Top()}; }
  // Main is declared before Form, so it already exists when Form is made with it as owner.
  std::unique_ptr<TForm> Main = std::make_unique<TForm>(nullptr);
  TForm* Form = new TForm(Main.get());
};

TEST(WindowPlacementTest, AWindowOfTheMainWindowOpensOnItsMonitor) {
  struct Row {
    const char* Case;
    TRect Main;
    TPosition Position;
    TPoint Corner;
  };
  // The form is always Bounds(20, 30, 320, 240). Centred on the right monitor: 1280 + (1280 - 320)
  // / 2 = 1760 and (1024 - 240) / 2 = 392; over the main window: 1500 + 511 / 2 = 1755 and 100 +
  // 405 / 2 = 302. With the main window at 2000 the centred form would end at 2575, past 2560, so
  // it is pulled back to 2240.
  const Row rows[] = {
      {"at the default position: centred on the main window's monitor", Bounds(1500, 100, 831, 645),
       poDefaultPosOnly, {1280 + (1280 - 320) / 2, (1024 - 240) / 2}},
      {"at the default position, the main window on the left", Bounds(100, 100, 831, 645), poDefaultPosOnly,
       {(1280 - 320) / 2, (1024 - 240) / 2}},
      {"centred over the main window", Bounds(1500, 100, 831, 645), poMainFormCenter,
       {1500 + (831 - 320) / 2, 100 + (645 - 240) / 2}},
      {"over a main window that reaches past its monitor: kept on the monitor", Bounds(2000, 100, 831, 645),
       poMainFormCenter, {2560 - 320, 100 + (645 - 240) / 2}},
      {"placed by the program: where it was put", Bounds(1500, 100, 831, 645), poDesigned, {20, 30}},
  };
  // The monitors stay fixed for all rows, while each row makes its own main window and form.
  FixedMonitors monitors(Monitors({kLeft, kRight}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    OwnedForm owned(row.Main, row.Position, Bounds(20, 30, 320, 240));
    EXPECT_EQ(owned.Corner().x, row.Corner.x);
    EXPECT_EQ(owned.Corner().y, row.Corner.y);
  }
}

// A window shown again, or shown while the monitors change: the main window may have
// gone to the other monitor, and the right monitor may have gone or shrunk.
TEST(WindowPlacementTest, ShownAgainOrAsTheMonitorsChange) {
  enum class Event { ShownAgain, DisplayChange };
  struct Row {
    const char* Case;
    TPosition Position;
    TRect Window;  // where the user left it
    TRect MainAfter;
    std::vector<TMonitor> After;
    Event What;
    TPoint Corner;
  };
  const TRect onLeft = Bounds(100, 100, 831, 645), onRight = Bounds(1500, 100, 831, 645);
  // A window the user left at 2200, 700 on the right monitor; rightShrunk keeps the right
  // monitor's start but cuts it to 800 by 600.
  const TRect leftOnRight = Bounds(2200, 700, 320, 240);
  const std::vector<TMonitor> both = Monitors({kLeft, kRight}), leftOnly = Monitors({kLeft});
  const std::vector<TMonitor> rightShrunk = Monitors({kLeft, Bounds(1280, 0, 800, 600)});
  // Kept on the left monitor after the right one goes, the popup's 2200 + 320 passes 1280, giving
  // 960, while y 700 fits. On the shrunk right monitor the main window at 1500 still lies there,
  // and the popup's bottom 740 passes 600, giving 360.
  const Row rows[] = {
      {"a support window shown again, the main window still on its monitor: where the user left it",
       poDefaultPosOnly, leftOnRight, onRight, both, Event::ShownAgain, {2200, 700}},
      {"a support window shown again, the main window gone to the other monitor: centred there", poDefaultPosOnly,
       leftOnRight, onLeft, both, Event::ShownAgain, {(1280 - 320) / 2, (1024 - 240) / 2}},
      {"a window over the main window shown again, the main window gone to the other monitor: over it again",
       poMainFormCenter, leftOnRight, onLeft, both, Event::ShownAgain, {100 + (831 - 320) / 2, 100 + (645 - 240) / 2}},
      {"a popup shown again on its monitor: where it was, far from the main window", poDesigned, leftOnRight, onLeft,
       both, Event::ShownAgain, {2200, 700}},
      {"a popup shown again on no monitor any more: kept on the main window's monitor", poDesigned, leftOnRight,
       onLeft, leftOnly, Event::ShownAgain, {1280 - 320, 700}},
      {"a shown popup whose monitor went away: kept on the main window's monitor", poDesigned, leftOnRight, onLeft,
       leftOnly, Event::DisplayChange, {1280 - 320, 700}},
      {"a shown popup whose monitor stays: where it is", poDesigned, leftOnRight, onLeft, both, Event::DisplayChange,
       {2200, 700}},
      {"a shown popup partly off its monitor that shrank: kept on the main window's monitor", poDesigned,
       Bounds(1500, 500, 320, 240), onRight, rightShrunk, Event::DisplayChange, {1500, 600 - 240}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    FixedMonitors monitors(both);
    // Every row starts on both monitors with the main window on the right and the form first
    // placed by its Position; then the user's place is set, the form hidden if it is to be shown
    // again, the main window moved and the monitors swapped, in that order, before the show or the
    // display-change message.
    OwnedForm owned(onRight, row.Position, Bounds(20, 30, 320, 240));
    const TRect w = row.Window, m = row.MainAfter;
    owned.Form->SetBounds(w.Left, w.Top, w.Width(), w.Height());
    if (row.What == Event::ShownAgain) owned.Form->Hide();
    owned.Main->SetBounds(m.Left, m.Top, m.Width(), m.Height());
    // Called within FixedMonitors' lifetime; its destructor still replaces this list when the row
    // ends.
    Screen::SetMonitorsForTesting(row.After);
    if (row.What == Event::ShownAgain)
      owned.Form->ShowForm();
    else
      owned.Form->Perform(TMessage(WM_DISPLAYCHANGE));
    QCoreApplication::processEvents();
    EXPECT_EQ(owned.Corner().x, row.Corner.x);
    EXPECT_EQ(owned.Corner().y, row.Corner.y);
  }
}

// Restored, a maximised window takes its normal bounds again on the monitor it was
// maximised on. The headless screen maximises windows on the left monitor.
TEST(WindowPlacementTest, RestoredOnTheMonitorItWasMaximisedOn) {
  struct Row {
    const char* Case;
    TRect Normal;
    TRect Restored;
  };
  // The second row's normal bounds lie on the right monitor, so the restore centres them on the
  // left one: (1280 - 831) / 2 = 224 and (1024 - 645) / 2 = 189, both truncated.
  const Row rows[] = {
      {"normal bounds on that monitor: kept", Bounds(100, 50, 831, 645), Bounds(100, 50, 831, 645)},
      {"normal bounds on the other monitor: centred on this one", Bounds(1500, 100, 831, 645),
       Bounds((1280 - 831) / 2, (1024 - 645) / 2, 831, 645)},
  };
  FixedMonitors monitors(Monitors({kLeft, kRight}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    TForm form(nullptr);
    form.SetPosition(poDesigned);
    form.SetBounds(row.Normal.Left, row.Normal.Top, row.Normal.Width(), row.Normal.Height());
    form.SetWindowState(wsMaximized);
    form.ShowForm();
    // Maximising comes through the event loop; at most 20 rounds are processed until the width
    // reaches the left monitor's 1280, and the left edge of 0 then confirms the monitor.
    for (int i = 0; i < 20 && form.Width() != 1280; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(form.Left(), 0) << "maximised on the left monitor";
    form.SetWindowState(wsNormal);
    // The same bounded wait for the width to leave 1280 after the restore; then both the bounds
    // and NormalBounds must equal the expected rectangle.
    for (int i = 0; i < 20 && form.Width() == 1280; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(form.BoundsRect(), row.Restored);
    EXPECT_EQ(form.NormalBounds(), row.Restored);
  }
}

}  // namespace
