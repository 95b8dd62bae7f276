// Windowed controls: their widgets are made when they are first shown, keep the
// controls' order and tab order, and paint the controls' pixels on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>
#include <memory>
#include <vector>

#include "toolkit/CustomControl.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Menu.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

TPanel* MakePanel(TComponent* Owner, TWinControl* Parent, TRect Bounds, TColor Color) {
  auto* panel = new TPanel(Owner);
  panel->SetParent(Parent);
  panel->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  panel->SetBevelOuter(bvNone);
  panel->SetColor(Color);
  return panel;
}

TEST(WinControlTest, WidgetsAreMadeWhenTheirControlsAreFirstShown) {
  TForm form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  // Hidden comes first in the child order, so it lies under Shown where they overlap.
  TPanel* hidden = MakePanel(&form, &form, Rect(10, 10, 110, 90), clRed);
  hidden->SetVisible(false);
  TPanel* shown = MakePanel(&form, &form, Rect(60, 40, 160, 120), clBlue);
  auto* later = new TEdit(&form);
  later->SetParent(hidden);
  later->SetTabOrder(1);
  auto* first = new TEdit(&form);
  first->SetParent(hidden);
  first->SetBounds(0, 30, 80, 21);
  first->SetTabOrder(0);
  auto* inShown = new TEdit(&form);
  inShown->SetParent(shown);

  // Nothing is shown yet, so nothing has a widget (the form's window included).
  for (TWinControl* c : std::vector<TWinControl*>{&form, hidden, shown, first, later, inShown})
    EXPECT_FALSE(c->HandleAllocated()) << c->Name();
  EXPECT_EQ(form.WindowIfMade(), nullptr);

  form.Show();
  EXPECT_NE(form.WindowIfMade(), nullptr);
  EXPECT_TRUE(shown->HandleAllocated());
  EXPECT_TRUE(inShown->HandleAllocated());
  EXPECT_FALSE(hidden->HandleAllocated());
  EXPECT_FALSE(first->HandleAllocated());

  hidden->SetVisible(true);
  ASSERT_TRUE(hidden->HandleAllocated());
  ASSERT_TRUE(first->HandleAllocated());
  EXPECT_EQ(QtWidgetOf(first->Handle())->parentWidget(), QtWidgetOf(hidden->Handle()));
  EXPECT_EQ(QtWidgetOf(hidden->Handle())->parentWidget(), QtWidgetOf(form.Handle()));
  EXPECT_TRUE(QtWidgetOf(first->Handle())->isVisible());
  // Made last, the hidden panel's widget still lies under the one that follows it.
  EXPECT_EQ(QtWidgetOf(form.Handle())->childAt(80, 70), QtWidgetOf(shown->Handle()));
  EXPECT_EQ(QtWidgetOf(form.Handle())->childAt(20, 75), QtWidgetOf(hidden->Handle()));
  // The tab order holds among widgets made together.
  EXPECT_EQ(QtWidgetOf(first->Handle())->nextInFocusChain(), QtWidgetOf(later->Handle()));
}

// Once a window is painted, its hidden children get their widgets while the program is
// idle, still hidden, so that showing one later only shows it.
TEST(WinControlTest, HiddenChildrenGetTheirWidgetsWhenIdleAfterTheFirstPaint) {
  TForm form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  TPanel* hidden = MakePanel(&form, &form, Rect(10, 10, 110, 90), clRed);
  hidden->SetVisible(false);
  auto* inHidden = new TEdit(&form);
  inHidden->SetParent(hidden);
  MakePanel(&form, &form, Rect(60, 40, 160, 120), clBlue);

  // A window never shown makes nothing.
  QCoreApplication::processEvents();
  EXPECT_FALSE(hidden->HandleAllocated());

  form.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hidden->HandleAllocated(); }, 2000));
  EXPECT_TRUE(inHidden->HandleAllocated());
  EXPECT_FALSE(hidden->Visible());
  QWidget* made = QtWidgetOf(hidden->Handle());
  EXPECT_FALSE(made->isVisibleTo(QtWidgetOf(form.Handle())));
  hidden->SetVisible(true);
  EXPECT_EQ(QtWidgetOf(hidden->Handle()), made);
  EXPECT_TRUE(made->isVisibleTo(QtWidgetOf(form.Handle())));
}

// A window freed before the idle work is done leaves nothing behind that could still run.
TEST(WinControlTest, AWindowFreedBeforeItsIdleWorkLeavesNoneBehind) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(100, 100, 300, 200);
  TPanel* hidden = MakePanel(form.get(), form.get(), Rect(10, 10, 110, 90), clRed);
  hidden->SetVisible(false);
  form->Show();
  QtWidgetOf(form->Handle())->repaint();
  // Painted, with the work waiting for the event loop.
  ASSERT_FALSE(hidden->HandleAllocated());
  const QPointer<QWidget> window = QtWindowOf(form->WindowIfMade());
  form.reset();
  // The event loop runs on without reaching the freed window (a crash, or a report
  // from the sanitizer builds, otherwise).
  QTest::qWait(50);
  EXPECT_TRUE(window.isNull());
}

TEST(WinControlTest, AskingForAWidgetMakesItsParentsFirst) {
  TForm form(nullptr);
  TPanel* outer = MakePanel(&form, &form, Rect(0, 0, 100, 100), clRed);
  outer->SetVisible(false);
  TPanel* inner = MakePanel(&form, outer, Rect(5, 5, 50, 50), clBlue);
  QWidget* widget = QtWidgetOf(inner->Handle());
  EXPECT_TRUE(outer->HandleAllocated());
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(widget->parentWidget(), QtWidgetOf(outer->Handle()));
  EXPECT_EQ(QtWidgetOf(outer->Handle())->parentWidget(), QtWidgetOf(form.Handle()));
  EXPECT_FALSE(QtWidgetOf(outer->Handle())->isVisibleTo(QtWidgetOf(form.Handle())));
}

// The form's client area with a red panel holding a blue one, read from the screen
// (the window's own pixels) and from a grab of the client widget (drawn afresh).
TEST(WinControlTest, ShownPixelsAreTheControlsPixels) {
  TForm form(nullptr);
  form.SetBounds(40, 30, 300, 200);
  form.SetClientWidth(200);
  form.SetClientHeight(150);
  form.SetColor(RGB(0, 128, 0));
  TPanel* red = MakePanel(&form, &form, Rect(30, 20, 70, 50), clRed);
  MakePanel(&form, red, Rect(5, 5, 15, 15), clBlue);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(form.Window())));
  QCoreApplication::processEvents();

  const QPoint client = QtWidgetOf(form.Handle())->mapTo(QtWindowOf(form.Window()), QPoint(0, 0));
  const QImage screen = QtWindowOf(form.Window())->screen()->grabWindow(QtWindowOf(form.Window())->winId()).toImage();
  const QImage grab = QtWidgetOf(form.Handle())->grab().toImage();
  struct Case {
    int X, Y;
    TColor Color;
  };
  // Right and bottom edges are exclusive.
  const std::vector<Case> cases = {
      {5, 5, RGB(0, 128, 0)}, {30, 20, clRed}, {69, 49, clRed}, {70, 50, RGB(0, 128, 0)},
      {35, 25, clBlue},       {44, 34, clBlue}, {45, 35, clRed}, {199, 149, RGB(0, 128, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.X << ", " << c.Y << ")");
    const QRgb expected = qRgb(GetRValue(c.Color), GetGValue(c.Color), GetBValue(c.Color));
    EXPECT_EQ(screen.pixel(client + QPoint(c.X, c.Y)) | 0xFF000000u, expected);
    EXPECT_EQ(grab.pixel(c.X, c.Y) | 0xFF000000u, expected);
  }
}

// Client coordinates of controls, windowed or not, on a form with a menu bar, to the
// screen and back: the form's client area lies below its menu bar, wherever the form stands.
TEST(WinControlTest, ClientToScreenFindsTheControlWhereItIsShown) {
  TForm form(nullptr);
  form.SetBounds(40, 30, 300, 200);
  auto* menu = new TMainMenu(&form);
  auto* file = new TMenuItem(&form);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  form.SetMenu(menu);
  TPanel* panel = MakePanel(&form, &form, Rect(20, 10, 120, 90), clRed);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  label->SetBounds(5, 6, 30, 13);
  form.Show();
  QCoreApplication::processEvents();

  const QPoint client = QtWidgetOf(form.Handle())->mapToGlobal(QPoint(0, 0));
  ASSERT_GT(client.y(), form.Top());
  struct Case {
    const char* Name;
    const TControl* Control;
    TPoint Point;
    QPoint Screen;
  };
  const Case cases[] = {
      {"form", &form, TPoint{7, 8}, client + QPoint(7, 8)},
      {"panel", panel, TPoint{3, 4}, QtWidgetOf(panel->Handle())->mapToGlobal(QPoint(3, 4))},
      {"label", label, TPoint{1, 2}, client + QPoint(20 + 5 + 1, 10 + 6 + 2)},
  };
  for (const Case& c : cases) {
    const TPoint screen = c.Control->ClientToScreen(c.Point);
    EXPECT_EQ(QPoint(screen.x, screen.y), c.Screen) << c.Name;
    const TPoint back = c.Control->ScreenToClient(screen);
    EXPECT_EQ(QPoint(back.x, back.y), QPoint(c.Point.x, c.Point.y)) << c.Name;
  }
}

// Reports its own end, to tell a freed control from one that was only taken off.
class TFreeProbe : public TPanel {
 public:
  TFreeProbe(TComponent* AOwner, bool& Freed) : TPanel(AOwner), FFreed(Freed) {}
  ~TFreeProbe() override { FFreed = true; }

 private:
  bool& FFreed;
};

TEST(WinControlTest, FreeingAParentTakesOffTheChildrenOwnedElsewhere) {
  TForm home(nullptr);
  auto carrier = std::make_unique<TForm>(nullptr);
  carrier->SetBounds(100, 100, 300, 200);
  // A panel of home's, with a box of its own, shown in the carrier.
  TPanel* visitor = MakePanel(&home, carrier.get(), Rect(10, 10, 110, 90), clRed);
  auto* box = new TEdit(&home);
  box->SetParent(visitor);
  bool carriersOwnFreed = false;
  auto* carriersOwn = new TFreeProbe(carrier.get(), carriersOwnFreed);
  carriersOwn->SetParent(carrier.get());
  carrier->Show();
  ASSERT_TRUE(visitor->HandleAllocated());
  box->SetFocus();
  ASSERT_EQ(carrier->ActiveControl(), box);

  carrier.reset();
  EXPECT_TRUE(carriersOwnFreed);
  // The visitor survives without a parent, its box still in it, both with their widgets.
  EXPECT_EQ(visitor->Parent(), nullptr);
  EXPECT_EQ(box->Parent(), visitor);
  ASSERT_TRUE(visitor->HandleAllocated());
  EXPECT_EQ(QtWidgetOf(visitor->Handle())->parentWidget(), nullptr);
  EXPECT_FALSE(QtWidgetOf(visitor->Handle())->isVisible());

  // It can be placed again, and shows there.
  visitor->SetParent(&home);
  home.Show();
  EXPECT_EQ(QtWidgetOf(visitor->Handle())->parentWidget(), QtWidgetOf(home.Handle()));
  EXPECT_TRUE(QtWidgetOf(box->Handle())->isVisible());
}

// A control that its owner frees gets nothing more from its widget, even from events
// that Qt delivers while the control's parts are being torn down.
class TMouseProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  ~TMouseProbe() override {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(QtWidgetOf(Handle()), &move);
  }
};

TEST(WinControlTest, AFreedControlTakesNoMoreEventsFromItsWidget) {
  auto owner = std::make_unique<TForm>(nullptr);
  auto* probe = new TMouseProbe(owner.get());
  probe->SetParent(owner.get());
  probe->SetBounds(0, 0, 50, 50);
  int moves = 0;
  probe->OnMouseMove = [&moves](TObject*, int, int) { ++moves; };
  owner->Show();
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(QtWidgetOf(probe->Handle()), &move);
  ASSERT_EQ(moves, 1);

  owner.reset();
  EXPECT_EQ(moves, 1);
}

// A control in one shade that notes every area it is asked to paint.
class TPaintProbe : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  TColor Shade = clRed;
  std::vector<TRect> Painted;

 protected:
  void PaintWindow(TCanvas& Canvas, const TRect& Damaged) override {
    Painted.push_back(Damaged);
    Canvas.Brush.Color = Shade;
    Canvas.FillRect(Damaged);
  }
};

TColor ShownColor(TForm& Form, TWinControl& Control, int X, int Y) {
  QWidget* window = QtWindowOf(Form.Window());
  const QPoint at = QtWidgetOf(Control.Handle())->mapTo(window, QPoint(X, Y));
  const QRgb p = window->screen()->grabWindow(window->winId()).toImage().pixel(at);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// A form of the given size holding a probe of the given size, shown; once Exposed()
// returns, the display shows it and its paints are over.
struct TShownProbe {
  TShownProbe(int FormSize, int ProbeWidth, int ProbeHeight) : Probe(new TPaintProbe(&Form)) {
    Form.SetBounds(40, 30, FormSize, FormSize);
    Probe->SetParent(&Form);
    Probe->SetBounds(10, 10, ProbeWidth, ProbeHeight);
    Form.Show();
  }
  QWindow* Handle() { return QtWindowOf(Form.Window())->windowHandle(); }
  void Exposed() {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Handle()));
    QCoreApplication::processEvents();
  }
  TForm Form{nullptr};
  TPaintProbe* Probe;  // freed by the form
};

void ShowAgain(TForm& Form) {
  Form.Hide();
  QCoreApplication::processEvents();
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(Form.Window())));
  QCoreApplication::processEvents();
}

// A small control's last picture serves the repaints it did not ask for (its window
// shown again); what it invalidates, or a new size, is painted anew, and only that.
TEST(WinControlTest, AControlsPictureServesRepaintsItDidNotAskFor) {
  TShownProbe shown(250, 100, 50);
  shown.Exposed();
  TForm& form = shown.Form;
  TPaintProbe* probe = shown.Probe;
  ASSERT_FALSE(probe->Painted.empty());
  EXPECT_EQ(ShownColor(form, *probe, 50, 25), clRed);

  // Changed without telling: showing the window again shows the picture as it was.
  probe->Painted.clear();
  probe->Shade = clBlue;
  ShowAgain(form);
  EXPECT_TRUE(probe->Painted.empty());
  EXPECT_EQ(ShownColor(form, *probe, 50, 25), clRed);

  probe->InvalidateRect(Rect(0, 0, 20, 50));
  QCoreApplication::processEvents();
  EXPECT_EQ(probe->Painted, std::vector<TRect>{Rect(0, 0, 20, 50)});
  EXPECT_EQ(ShownColor(form, *probe, 5, 25), clBlue);
  EXPECT_EQ(ShownColor(form, *probe, 50, 25), clRed);

  probe->Painted.clear();
  probe->Invalidate();
  QCoreApplication::processEvents();
  EXPECT_EQ(probe->Painted, std::vector<TRect>{Rect(0, 0, 100, 50)});
  EXPECT_EQ(ShownColor(form, *probe, 50, 25), clBlue);

  probe->Painted.clear();
  probe->Shade = clYellow;
  probe->SetBounds(10, 10, 120, 60);
  QCoreApplication::processEvents();
  ASSERT_FALSE(probe->Painted.empty());
  EXPECT_EQ(ShownColor(form, *probe, 50, 25), clYellow);
  EXPECT_EQ(ShownColor(form, *probe, 115, 55), clYellow);
}

// A control too large to keep a picture of paints every time it is shown.
TEST(WinControlTest, ALargeControlPaintsWhenShownAgain) {
  TShownProbe shown(500, 400, 400);
  shown.Exposed();
  TForm& form = shown.Form;
  TPaintProbe* probe = shown.Probe;
  probe->Painted.clear();
  probe->Shade = clBlue;
  ShowAgain(form);
  EXPECT_FALSE(probe->Painted.empty());
  EXPECT_EQ(ShownColor(form, *probe, 200, 200), clBlue);
}

// A window is painted while the display is still mapping it, and its exposure sends that
// picture without painting again; what is invalidated meanwhile is painted at exposure.
TEST(WinControlTest, AWindowIsPaintedBeforeTheDisplayShowsIt) {
  for (const bool changedMeanwhile : {false, true}) {
    SCOPED_TRACE(changedMeanwhile ? "invalidated before exposure" : "unchanged");
    TShownProbe shown(500, 400, 400);  // a probe too large to keep a picture of
    TPaintProbe* probe = shown.Probe;
    // What the program posted runs; the display's exposure has not come in yet.
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(shown.Handle()->isExposed());
    EXPECT_FALSE(probe->Painted.empty());

    probe->Painted.clear();
    if (changedMeanwhile) {
      probe->Shade = clBlue;
      probe->Invalidate();
    }
    shown.Exposed();
    EXPECT_EQ(probe->Painted.empty(), !changedMeanwhile);
    EXPECT_EQ(ShownColor(shown.Form, *probe, 200, 200), changedMeanwhile ? clBlue : clRed);
  }
}

}  // namespace
