// Hover popups: the states a group's popup goes through, building and placing it,
// and the group menus with Previous and Next.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QWidget>
#include <memory>

#include "support/CircleDriver.h"
#include "support/MainWindowFixture.h"
#include "support/QtInput.h"
#include "app/MainForm.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "toolkit/Application.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Memo.h"
#include "toolkit/Menu.h"
#include "toolkit/Screen.h"
#include "toolkit/StatusBar.h"
#include "toolkit/qt/QtHandles.h"

namespace {
using namespace mouse;
using State = TPopupState;
const char* Name(State s) {
  static const char* const names[] = {"Absent", "Hidden", "Open", "HeldByHover", "Held"};
  return names[static_cast<int>(s)];
}

class Popups : public MainWindowTest {
 protected:
  // The base-address circles that still exist.
  std::vector<TBoardHighlight*> BaseGroup() const {
    std::vector<TBoardHighlight*> group;
    for (TBoardHighlight* h : {form->BaseA, form->BaseB, form->BaseC, form->BaseD})
      if (h != nullptr) group.push_back(h);
    return group;
  }
  TPopupForm* BasePopup() const { return BaseGroup().front()->GroupPopup(); }
  // The member that made the group's popup, found by its own field.
  TBoardHighlight* Creator() const {
    for (TBoardHighlight* h : BaseGroup())
      if (h->Popup() != nullptr) return h;
    return nullptr;
  }
  // Every circle of the group reads the same state.
  State Observe() const {
    const State state = BaseGroup().front()->PopupState();
    for (TBoardHighlight* h : BaseGroup()) EXPECT_EQ(Name(h->PopupState()), Name(state)) << h->Name();
    return state;
  }
};

enum class Event { Enter, LeaveOutside, LeaveIntoPopup, Click, LeavePopup, Done, CloseBox, Next, Menu, Start };

}  // namespace

TEST_F(Popups, StateTable) {
  struct Row {
    State From;
    Event What;
    State To;
  };
  const Row rows[] = {
      {State::Absent, Event::Enter, State::Open},
      {State::Hidden, Event::Enter, State::Open},
      {State::Open, Event::LeaveOutside, State::Hidden},
      {State::Open, Event::LeaveIntoPopup, State::HeldByHover},
      {State::Open, Event::Click, State::Held},
      {State::HeldByHover, Event::LeavePopup, State::Hidden},
      {State::HeldByHover, Event::LeaveOutside, State::HeldByHover},
      {State::Held, Event::LeaveOutside, State::Held},
      {State::Held, Event::LeavePopup, State::Held},
      {State::Open, Event::Done, State::Hidden},
      {State::HeldByHover, Event::CloseBox, State::Hidden},
      {State::Held, Event::Done, State::Hidden},
      {State::Held, Event::Next, State::Hidden},
      {State::Open, Event::Next, State::Hidden},
      {State::HeldByHover, Event::Menu, State::Hidden},
      {State::Held, Event::Menu, State::Hidden},
      {State::Absent, Event::Menu, State::Held},
      {State::Hidden, Event::Menu, State::Held},
      {State::Open, Event::Menu, State::Held},
      {State::Absent, Event::Start, State::Held},
      {State::Hidden, Event::Start, State::Held},
  };
  for (const Row& row : rows) {
    SetUp();
    TBoardHighlight* member = form->BaseC;
    switch (row.From) {
      case State::Absent: break;
      case State::Hidden: Enter(member); LeaveOutside(member); break;
      case State::Open: Enter(member); break;
      case State::HeldByHover: Enter(member); LeaveIntoPopup(member); break;
      case State::Held: Enter(member); member->Click(); break;
    }
    ASSERT_EQ(Observe(), row.From) << "setting up " << Name(row.From);
    switch (row.What) {
      case Event::Enter: Enter(member); break;
      case Event::LeaveOutside: LeaveOutside(member); break;
      case Event::LeaveIntoPopup: LeaveIntoPopup(member); break;
      case Event::Click: member->Click(); break;
      case Event::LeavePopup: LeavePopup(member); break;
      case Event::Done: Button(BasePopup(), "DoneButton")->Click(); break;
      case Event::CloseBox: BasePopup()->Close(); break;
      case Event::Next: Button(BasePopup(), "NextButton")->Click(); break;
      case Event::Menu: Entry("BaseAddress1")->Click(); break;
      case Event::Start: form->BoardImage1->Perform(TMessage(WM_BOARDSTART)); break;
    }
    const State to = Observe();
    EXPECT_EQ(to, row.To) << Name(row.From) << " -> " << Name(row.To);
    const bool shown = to == State::Open || to == State::HeldByHover || to == State::Held;
    const bool held = to == State::HeldByHover || to == State::Held;
    // The state as the popup and the circle that made it hold it.
    EXPECT_EQ(BasePopup() != nullptr && BasePopup()->Visible(), shown) << Name(row.From) << " -> " << Name(row.To);
    if (shown) {
      EXPECT_EQ(Creator()->Pinned(), held) << Name(row.From) << " -> " << Name(row.To);
      EXPECT_EQ(BasePopup()->CloseOnLeave(), to == State::HeldByHover) << Name(row.From) << " -> " << Name(row.To);
    }
    EXPECT_EQ(Entry("BaseAddress1")->Checked(), held) << Name(row.From) << " -> " << Name(row.To);
    for (TBoardHighlight* h : BaseGroup()) {
      EXPECT_EQ(h->Hot(), shown) << h->Name() << " " << Name(row.From) << " -> " << Name(row.To);
      EXPECT_EQ(h->PopupActive(), shown && BasePopup()->Active()) << h->Name();
    }
    if (row.What == Event::Next) {
      // The neighbouring group's popup is held instead.
      ASSERT_NE(form->IRQ->Popup(), nullptr);
      EXPECT_TRUE(form->IRQ->Popup()->Visible());
      EXPECT_TRUE(form->IRQ->Pinned());
      EXPECT_TRUE(Entry("IRQLevel1")->Checked());
    }
    TearDown();
  }
}

TEST_F(Popups, EnteringAnyMemberCreatesOnePopupThroughTheRelay) {
  Enter(form->BaseB);
  EXPECT_NE(form->BaseB->Popup(), nullptr);
  for (TBoardHighlight* h : {form->BaseA, form->BaseC, form->BaseD}) {
    EXPECT_EQ(h->Popup(), nullptr);
    EXPECT_TRUE(h->Hot());
  }
  EXPECT_FALSE(form->IRQ->Hot());
  LeaveOutside(form->BaseB);
  // Entering another member shows the same window again.
  Enter(form->BaseA);
  EXPECT_EQ(form->BaseA->Popup(), nullptr);
  EXPECT_TRUE(form->BaseB->Popup()->Visible());
  int windows = 0;
  for (int i = 0; i < Application->FormCount(); ++i) windows += Application->Forms(i)->Caption() == "Base Address";
  EXPECT_EQ(windows, 1);
}

TEST_F(Popups, PopupCarriesThePanelItsTextAndButtons) {
  Enter(form->BaseA);
  TPopupForm* p = BasePopup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Caption(), "Base Address");
  EXPECT_EQ(p->Tag, 1);
  EXPECT_EQ(p->FormStyle(), fsStayOnTop);
  EXPECT_EQ(p->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(form->BasePanel->Parent(), p);
  EXPECT_TRUE(form->BasePanel->Visible());
  EXPECT_TRUE(form->BasePanel->FFinalAnchorsApplied);
  const int w = p->ClientWidth(), h = p->ClientHeight();
  // The client width is the panel's, unless the window's smallest outer width of 194,
  // frame included, is more; the client height follows from the panel.
  const int frameWidth = p->Width() - w;
  ASSERT_GT(frameWidth, 0) << "the headless screen's windows have a frame";
  EXPECT_EQ(p->Width(), 194);
  EXPECT_EQ(h, 116 + 32 + 58 + 19);
  auto* memo = static_cast<TMemo*>(p->FindComponent("StatusMemo"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->BoundsRect(), Bounds(6, h - 50 - 58, w - 12, 58));
  EXPECT_EQ(memo->Lines().Strings(0), form->BasePanel->Lines().Strings(0));
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(Button(p, "PreviousButton")->BoundsRect(), Bounds(6, h - 44, 58, 25));
  EXPECT_EQ(Button(p, "NextButton")->BoundsRect(), Bounds((w - 58) / 2, h - 44, 58, 25));
  EXPECT_EQ(Button(p, "DoneButton")->BoundsRect(), Bounds(w - 64, h - 44, 58, 25));
  EXPECT_EQ(p->PopupStatus->BoundsRect(), Bounds(0, h - 19, w, 19));
  // The panel has the focus.
  EXPECT_TRUE(form->BasePanel->ContainsControl(p->ActiveControl()));
  // The smallest size is the outer size as built; the window's own leaves out the frame.
  EXPECT_EQ(p->Constraints().MinWidth, 194);
  EXPECT_EQ(p->Constraints().MinHeight, p->Height());
  EXPECT_EQ(QtWindowOf(p->Window())->minimumWidth(), 194 - frameWidth);
}

// The popup's activation brings the circle that made it to the front of the board's
// paint order, then each other circle of its group, in the order they stood.
TEST_F(Popups, ActivationBringsTheGroupToTheFrontInItsOrder) {
  TBoardImage* board = form->BoardImage1;
  std::vector<TControl*> expected;
  for (int i = 0; i < board->ControlCount(); ++i)
    if (!form->BaseC->IsLinkedWith(static_cast<TBoardHighlight*>(board->Controls(i)))) expected.push_back(board->Controls(i));
  ASSERT_EQ(expected.size(), board->ControlCount() - 4u);
  expected.insert(expected.end(), {form->BaseC, form->BaseA, form->BaseB, form->BaseD});
  Enter(form->BaseC);
  ASSERT_TRUE(BasePopup()->Active());
  std::vector<TControl*> order;
  for (int i = 0; i < board->ControlCount(); ++i) order.push_back(board->Controls(i));
  EXPECT_EQ(order, expected);
  for (TBoardHighlight* h : BaseGroup()) EXPECT_TRUE(h->PopupActive()) << h->Name();
}

// The layout's places count from the main window's outer corner, wherever it stands.
TEST_F(Popups, PlacedWhereThePanelWasLaidOutShiftedWithTheBoard) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "the window moved and made smaller" : "the window as the fixture puts it");
    SetUp();
    if (moved) {
      form->SetBounds(200, 40, 1000, 700);
      QCoreApplication::processEvents();
      PaintBoard(form->BoardImage1);
    }
    // The board centred itself, moving away from its design position (166, 122).
    TBoardImage* board = form->BoardImage1;
    const int dx = board->Left() - 166, dy = board->Top() - 122;
    EXPECT_GT(dx, moved ? 30 : 100);
    if (moved) {
      ASSERT_EQ(form->Left(), 200);
      ASSERT_EQ(board->Left(), (1000 - 600) / 2);
    }
    Enter(form->BaseA);
    EXPECT_EQ(BasePopup()->Left(), form->Left() + 78 + dx);
    EXPECT_EQ(BasePopup()->Top(), form->Top() + 88 + dy);
    TearDown();
  }
}

TEST_F(Popups, KeptOnTheScreenOnceOnEachAxis) {
  // On a narrow screen the termination popup is moved left to touch the right edge.
  Screen::SetMonitorsForTesting({TMonitor{Rect(0, 0, 800, 600)}});
  ASSERT_GT(form->BoardImage1->Left() + 415 + 233, 800);
  Enter(form->Load);
  TPopupForm* load = form->Load->Popup();
  ASSERT_NE(load, nullptr);
  // The outer size, frame included, is kept on screen.
  ASSERT_GT(load->Width(), load->ClientWidth());
  EXPECT_EQ(load->Left() + load->Width(), 800);
  // A window 736 wide centres the board at 68: the base popup would start at -20.
  form->SetBounds(0, 0, 736, 600);
  QCoreApplication::processEvents();
  PaintBoard(form->BoardImage1);
  ASSERT_EQ(form->BoardImage1->Left(), 68);
  Enter(form->BaseA);
  EXPECT_EQ(BasePopup()->Left(), 0);
}

// On several monitors a popup is kept on the monitor of the circle that opens it: the
// one hovered, or for the Settings menu and Start the group's first circle (BaseA).
TEST_F(Popups, KeptOnTheMonitorOfTheCircleThatOpensIt) {
  enum class How { Hover, Menu, Start };
  struct Row {
    const char* Case;
    std::vector<TMonitor> Monitors;
    TBoardHighlight* TMainForm::*Circle;
    How Opened;
    // Which edge of the popup, frame included, must touch Line.
    enum { LeftEdge, TopEdge, BottomEdge } Edge;
    int Line;
  };
  // The main window spans both monitors of each pair.
  const std::vector<TMonitor> sideBySide{TMonitor{Rect(0, 0, 800, 1024)}, TMonitor{Rect(800, 0, 1600, 1024)}};
  const std::vector<TMonitor> stacked{TMonitor{Rect(0, 0, 1280, 500)}, TMonitor{Rect(0, 500, 1280, 1024)}};
  const Row rows[] = {
      {"Load, hovered on the right monitor: moved onto it", sideBySide, &TMainForm::Load, How::Hover, Row::LeftEdge, 800},
      {"BaseD, hovered on the lower monitor: moved down onto it", stacked, &TMainForm::BaseD, How::Hover, Row::TopEdge,
       500},
      {"the Settings menu: BaseA's upper monitor", stacked, &TMainForm::BaseD, How::Menu, Row::BottomEdge, 500},
      {"Start: BaseA's upper monitor", stacked, &TMainForm::BaseD, How::Start, Row::BottomEdge, 500},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Case);
    SetUp();
    Screen::SetMonitorsForTesting(row.Monitors);
    TBoardHighlight* circle = form.get()->*row.Circle;
    switch (row.Opened) {
      case How::Hover: Enter(circle); break;
      case How::Menu: Entry("BaseAddress1")->Click(); break;
      case How::Start: form->BoardImage1->Perform(TMessage(WM_BOARDSTART)); break;
    }
    TPopupForm* popup = circle->GroupPopup();
    ASSERT_NE(popup, nullptr);
    const TRect r = popup->BoundsRect();
    const int edge = row.Edge == Row::LeftEdge ? r.Left : row.Edge == Row::TopEdge ? r.Top : r.Bottom;
    EXPECT_EQ(edge, row.Line);
    TearDown();
  }
}

TEST_F(Popups, HighlightWithoutPanelGetsASmallPopupUnderTheBoard) {
  auto* h = new TBoardHighlight(form.get());
  h->SetTitle("&Plain");
  h->SetBounds(300, 300, 40, 40);
  h->SetParent(form->BoardImage1);
  const TRect board = form->BoardImage1->BoundsRect();
  Enter(h);
  TPopupForm* p = h->Popup();
  ASSERT_NE(p, nullptr);
  // An outer size, frame included.
  EXPECT_EQ(p->Width(), 194);
  EXPECT_EQ(p->Height(), 141);
  EXPECT_LT(p->ClientWidth(), 194);
  EXPECT_LT(p->ClientHeight(), 141);
  EXPECT_EQ(p->Left(), form->Left() + board.Left);
  EXPECT_EQ(p->Top(), form->Top() + board.Bottom + 38);
  EXPECT_EQ(static_cast<TMemo*>(p->FindComponent("StatusMemo"))->Lines().Count(), 0);
  EXPECT_EQ(p->ActiveControl(), p->FindComponent("DoneButton"));
}

// Where the window system gives no pointer positions (Wayland), the leave rules go by
// the windows' own reports: the pointer leaving the board for the popup, which the
// window system reports as the board's leave and then the popup's enter, holds the
// popup; leaving the board for anywhere else closes it, and so does leaving the popup.
TEST_F(Popups, WithoutPointerPositionsTheWindowsSayWhereThePointerWent) {
  PointerPositionsUnknown unknown;
  QWidget* board = QtWidgetOf(form->BoardImage1->Handle());
  auto onto = [&](TBoardHighlight* Circle) {
    SendEnterOrLeave(board, QEvent::Enter);
    const QPointF at(Circle->Left() + Circle->Width() / 2, Circle->Top() + Circle->Height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, board->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &move);
  };
  // No position on the screen may decide: the pointer stands where neither window is.
  MoveAway();

  onto(form->BaseB);
  ASSERT_EQ(Observe(), State::Open);
  QWidget* popup = QtWidgetOf(BasePopup()->Handle());
  SendEnterOrLeave(board, QEvent::Leave);
  SendEnterOrLeave(popup, QEvent::Enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(Observe(), State::HeldByHover);
  SendEnterOrLeave(popup, QEvent::Leave);
  QCoreApplication::processEvents();
  EXPECT_EQ(Observe(), State::Hidden);

  onto(form->BaseB);
  ASSERT_EQ(Observe(), State::Open);
  SendEnterOrLeave(board, QEvent::Leave);
  QCoreApplication::processEvents();
  EXPECT_EQ(Observe(), State::Hidden);
}

TEST_F(Popups, CirclesThatOpenNothing) {
  // No popup of its own and none in its group: hot for the rest of the run.
  auto* quiet = new TBoardHighlight(form.get());
  quiet->SetTitle("Quiet");
  quiet->CreatePopup = false;
  quiet->SetParent(form->BoardImage1);
  Enter(quiet);
  LeaveOutside(quiet);
  EXPECT_TRUE(quiet->Hot());
  EXPECT_EQ(quiet->Popup(), nullptr);

  // Same caption and type as an existing window: that window counts as the group's popup.
  Enter(form->BaseA);
  auto* twin = new TBoardHighlight(form.get());
  twin->SetTitle("Base Address");
  twin->SetParent(form->BoardImage1);
  EXPECT_FALSE(twin->IsLinkedWith(form->BaseA));
  Enter(twin);
  EXPECT_EQ(twin->Popup(), nullptr);

  // The main window is "Setup" with Tag 0, so an options circle of that title opens nothing.
  auto* setup = new TBoardHighlight(form.get());
  setup->SetTitle("Setup");
  setup->SetHighlightType(htOptions);
  setup->SetParent(form->BoardImage1);
  Enter(setup);
  EXPECT_EQ(setup->Popup(), nullptr);
}

TEST_F(Popups, ReopensWhereLeftAndKeepsItsLayoutWhenEnlarged) {
  Enter(form->IRQ);
  TPopupForm* p = form->IRQ->Popup();
  const int builtWidth = p->Width(), builtHeight = p->Height();
  auto* memo = static_cast<TMemo*>(p->FindComponent("StatusMemo"));
  TButton* done = Button(p, "DoneButton");
  TButton* next = Button(p, "NextButton");
  const int memoWidth = memo->Width(), doneRight = p->ClientWidth() - done->Left();
  p->SetBounds(p->Left() + 30, p->Top() + 20, builtWidth + 100, builtHeight + 60);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->Width(), memoWidth + 100);
  EXPECT_EQ(p->ClientWidth() - done->Left(), doneRight);
  EXPECT_NEAR(next->Left() + next->Width() / 2, p->ClientWidth() / 2, 1);
  EXPECT_GE(QtWindowOf(p->Window())->minimumWidth(), 1);
  const TRect moved = p->BoundsRect();
  LeaveOutside(form->IRQ);
  ASSERT_FALSE(p->Visible());
  Enter(form->IRQ);
  EXPECT_EQ(p->BoundsRect(), moved);
}

TEST_F(Popups, ClickAfterClosingWithoutLeavingShowsThePopupHeld) {
  // Closed from the keyboard while the mouse stays on the circle, then clicked.
  Enter(form->BaseC);
  Button(BasePopup(), "DoneButton")->Click();
  ASSERT_EQ(Observe(), State::Hidden);
  form->BaseC->Click();
  EXPECT_EQ(Observe(), State::Held);
  EXPECT_TRUE(BasePopup()->Active());
  EXPECT_TRUE(Entry("BaseAddress1")->Checked());
  for (TBoardHighlight* h : BaseGroup()) EXPECT_TRUE(h->Hot()) << h->Name();
}

TEST_F(Popups, StartRequestOpensTheFirstGroupHeldAndFocused) {
  form->BoardImage1->Perform(TMessage(WM_BOARDSTART));
  EXPECT_EQ(Observe(), State::Held);
  EXPECT_TRUE(BasePopup()->Active());
  EXPECT_TRUE(Entry("BaseAddress1")->Checked());
}

TEST_F(Popups, GroupMenusAndTheirEntries) {
  TMenuItem* bar = form->MainMenu1->Items();
  ASSERT_EQ(bar->Count(), 3);
  TMenuItem* settings = bar->Items(1);
  EXPECT_EQ(settings->Caption(), "&Settings");
  EXPECT_EQ(settings->Name(), "Settings1");
  ASSERT_EQ(settings->Count(), 3);
  const char* names[] = {"BaseAddress1", "IRQLevel1", "Load1"};
  const char* captions[] = {"&Base Address", "&IRQ Level", "&Load"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(settings->Items(i)->Name(), names[i]);
    EXPECT_EQ(settings->Items(i)->Caption(), captions[i]);
  }

  // An options circle makes "&Options" before Help; a calibration circle goes between.
  auto* options = new TBoardHighlight(form.get());
  options->SetTitle("&Features");
  options->SetHighlightType(htOptions);
  options->SetParent(form->BoardImage1);
  auto* calibration = new TBoardHighlight(form.get());
  calibration->SetTitle("&Features");
  calibration->SetHighlightType(htCalibration);
  calibration->SetParent(form->BoardImage1);
  // An invisible circle makes no entry until it is painted.
  auto* hidden = new TBoardHighlight(form.get());
  hidden->SetTitle("&Hidden");
  hidden->SetVisible(false);
  hidden->SetParent(form->BoardImage1);
  PaintBoard(form->BoardImage1);
  std::vector<std::string> captionsNow;
  for (int i = 0; i < bar->Count(); ++i) captionsNow.push_back(bar->Items(i)->Caption());
  EXPECT_EQ(captionsNow, (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
  EXPECT_EQ(bar->Items(3)->Name(), "Options1");
  EXPECT_EQ(form->FindComponent("Features1")->ClassName(), std::string("TMenuItem"));
  EXPECT_NE(form->FindComponent("Features2"), nullptr);
  EXPECT_FALSE(options->IsLinkedWith(calibration));
  EXPECT_EQ(form->FindComponent("Hidden1"), nullptr);
  hidden->SetVisible(true);
  PaintBoard(form->BoardImage1);
  EXPECT_NE(form->FindComponent("Hidden1"), nullptr);
}

TEST_F(Popups, MenuEntriesOpenHoldAndCloseWithTheirCheckMark) {
  TMenuItem* irq = Entry("IRQLevel1");
  irq->Click();
  ASSERT_NE(form->IRQ->Popup(), nullptr);
  EXPECT_TRUE(form->IRQ->Popup()->Visible());
  EXPECT_TRUE(irq->Checked());
  irq->Click();
  EXPECT_FALSE(form->IRQ->Popup()->Visible());
  EXPECT_FALSE(irq->Checked());
  // Hovering into the popup checks the entry; leaving the popup clears it.
  Enter(form->BaseD);
  LeaveIntoPopup(form->BaseD);
  EXPECT_TRUE(Entry("BaseAddress1")->Checked());
  LeavePopup(form->BaseD);
  EXPECT_FALSE(Entry("BaseAddress1")->Checked());
}

TEST_F(Popups, PreviousAndNextWrapAroundTheGroupMenu) {
  Entry("Load1")->Click();
  Button(form->Load->Popup(), "NextButton")->Click();
  EXPECT_FALSE(form->Load->Popup()->Visible());
  EXPECT_EQ(Observe(), State::Held);
  Button(BasePopup(), "PreviousButton")->Click();
  EXPECT_TRUE(form->Load->Popup()->Visible());
  EXPECT_EQ(Observe(), State::Hidden);
  Entry("BaseAddress1")->Click();
  Button(BasePopup(), "NextButton")->Click();
  EXPECT_TRUE(form->IRQ->Popup()->Visible());
  EXPECT_TRUE(form->IRQ->Pinned());
}

TEST_F(Popups, RadioPanelIsSharedOnlyAmongLinkedCircles) {
  form->BaseB->SetRadioPanel(form->IRQPanel);
  EXPECT_EQ(form->BaseB->RadioPanel(), form->BasePanel);
  form->BaseB->SetRadioPanel(nullptr);
  EXPECT_EQ(form->BaseB->RadioPanel(), nullptr);
  form->BaseB->SetRadioPanel(form->BasePanel);
  EXPECT_EQ(form->BaseB->RadioPanel(), form->BasePanel);
}

// The circle that built the group's popup goes, and its popup with it; the panel
// in that popup belongs to the main window and stays for the other circles.
TEST_F(Popups, FreeingTheCircleThatBuiltThePopupLeavesThePanelToTheOthers) {
  Enter(form->BaseB);
  TPopupForm* built = form->BaseB->Popup();
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(form->BasePanel->Parent(), built);
  LeaveOutside(form->BaseB);
  const int formsBefore = Application->FormCount();

  delete form->BaseB;
  form->BaseB = nullptr;
  EXPECT_EQ(Application->FormCount(), formsBefore - 1);
  EXPECT_EQ(form->BasePanel->Parent(), nullptr);
  EXPECT_EQ(form->BaseA->RadioPanel(), form->BasePanel);

  // Hovering another circle of the group builds a new popup around the same panel,
  // and the panel's controls work in it.
  Enter(form->BaseC);
  TPopupForm* rebuilt = BasePopup();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->Visible());
  EXPECT_EQ(form->BasePanel->Parent(), rebuilt);
  EXPECT_EQ(form->BaseEdit->Parent(), form->BasePanel);
  form->BaseEdit->SetText("2F7");
  char enter = 13;
  form->BaseEdit->KeyPress(enter);
  EXPECT_EQ(form->BaseEdit->Text(), "2F8");
  EXPECT_EQ(form->BaseBA->BaseAddressStr(), "2F8");
  QCoreApplication::processEvents();
  Entry("BaseAddress1")->Click();
  EXPECT_EQ(Observe(), State::Held);
}

namespace {
// A highlight that records the mouse notices reaching its message handler. It keeps
// its base class's name, so it counts as a highlight of its own title's group.
class TRecordingHighlight : public TBoardHighlight {
 public:
  using TBoardHighlight::TBoardHighlight;
  std::vector<std::pair<std::uint32_t, TNoticeSource>> Notices;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE)
      Notices.emplace_back(Message.Msg, static_cast<TCMMouseNotice&>(Message).Source);
    TBoardHighlight::WndProc(Message);
  }
};
}  // namespace

// The menu entry and the start request hand the highlight its own notices through
// its message handler, as the mouse does; it relays each to its group, itself included.
TEST_F(Popups, MenuPickAndStartRequestDeliverTheNoticesThroughTheHandler) {
  auto* h = new TRecordingHighlight(form.get());
  h->SetTitle("&Recorded");
  h->SetBounds(300, 300, 40, 40);
  h->SetParent(form->BoardImage1);
  PaintBoard(form->BoardImage1);
  const std::vector<std::pair<std::uint32_t, TNoticeSource>> enterThenLeave = {
      {CM_MOUSEENTER, nsOwn}, {CM_MOUSEENTER, nsRelayed}, {CM_MOUSELEAVE, nsOwn}, {CM_MOUSELEAVE, nsRelayed}};
  Entry("Recorded1")->Click();
  EXPECT_EQ(h->Notices, enterThenLeave);
  ASSERT_NE(h->Popup(), nullptr);
  EXPECT_TRUE(h->Pinned());

  h->Popup()->Close();
  h->Notices.clear();
  form->BoardImage1->SetFirst(h);
  form->BoardImage1->Perform(TMessage(WM_BOARDSTART));
  EXPECT_EQ(h->Notices, enterThenLeave);
  EXPECT_TRUE(h->Popup()->Visible());
}
