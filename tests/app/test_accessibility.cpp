// What a screen reader reads of the main window and its popups, through Qt's own
// accessibility interfaces, and the events it hears when the settings change. The
// program runs with Qt's accessibility bridge on (tests/support/with-accessibility-bus.sh),
// and the events go to this test's update handler instead of the bus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/SupportForms.h"
#include "setupctrls/TwoJumper.h"
#include "support/MainWindowFixture.h"
#include "support/QtInput.h"
#include "toolkit/Button.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Memo.h"
#include "toolkit/Menu.h"
#include "toolkit/StatusBar.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// One event as the update handler saw it: what happened, to which interface.
struct Heard {
  // The kind of event, matched by the helpers below against StateChanged, NameChanged,
  // DescriptionChanged or ObjectShow.
  QAccessible::Event Type;
  // Qt's id for the interface the event concerns; tests compare it with QAccessible::uniqueId of
  // the interface they hold, so they never need the event's own object.
  QAccessible::Id Object;
  // Left with no flag set for every other kind of event.
  QAccessible::State Changed;  // for state changes
};

// A function-local static, because Qt takes the update handler as a plain function pointer, which
// cannot capture a test; Record and the fixture meet here. The list lives for the whole program
// and is shared by every test.
std::vector<Heard>& Events() {
  static std::vector<Heard> events;
  return events;
}

// Qt calls this for each event it would otherwise hand on. It keeps the kind and id of each event,
// plus the changed flags when the event is a state change.
void Record(QAccessibleEvent* Event) {
  QAccessible::State changed;
  // The downcast is valid only for StateChanged events, hence the type check before it.
  if (Event->type() == QAccessible::StateChanged) changed = static_cast<QAccessibleStateChangeEvent*>(Event)->changedStates();
  Events().push_back(Heard{Event->type(), Event->uniqueId(), changed});
}

// Turns the std::string texts built by the tests into QString, so they compare directly with
// text() results.
QString Q(const std::string& S) { return QString::fromStdString(S); }

// Each test calls Forget just before the action it checks, so the shared event list then holds
// only what that action caused and not what building the window fired.
class Accessibility : public MainWindowTest {
 protected:
  // Installed once, before any test's window is built, so every event from then on is recorded.
  static void SetUpTestSuite() { QAccessible::installUpdateHandler(&Record); }
  static void TearDownTestSuite() { QAccessible::installUpdateHandler(nullptr); }

  // Waits up to 10 s for the bridge, pumping the loop in 50 ms slices with 10 ms sleeps between
  // them. Only then does the base SetUp build the window, so its objects are made while
  // accessibility is already active.
  void SetUp() override {
    // The bridge comes on from the message loop once it has found the bus.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
    // A fatal failure here returns before the base SetUp, so no window is built and gtest skips
    // the test body.
    ASSERT_TRUE(QAccessible::isActive()) << "Qt's accessibility bridge did not come on";
    MainWindowTest::SetUp();
  }

  // Looks only one level down and keeps matches in child order; null children are skipped. A check
  // box inside a grouping is therefore not found from the grouping's parent.
  static std::vector<QAccessibleInterface*> Children(QAccessibleInterface* Parent, QAccessible::Role Role) {
    std::vector<QAccessibleInterface*> found;
    for (int i = 0; i < Parent->childCount(); ++i) {
      QAccessibleInterface* child = Parent->child(i);
      if (child != nullptr && child->role() == Role) found.push_back(child);
    }
    return found;
  }
  // The name a screen reader gives an object: that of the label tied to it, if any
  // (how lists are named), else its own.
  static QString ReadName(QAccessibleInterface* Object) {
    const auto labels = Object->relations(QAccessible::Label);
    // relations() returns (interface, relation) pairs, so first().first is the first tied label;
    // any further labels are ignored.
    return labels.isEmpty() ? Object->text(QAccessible::Name) : labels.first().first->text(QAccessible::Name);
  }
  // Uses each object's own Name, not ReadName, so a label tied to the object plays no part in
  // these names.
  static std::vector<std::string> Names(const std::vector<QAccessibleInterface*>& Objects) {
    std::vector<std::string> names;
    for (QAccessibleInterface* o : Objects) names.push_back(o->text(QAccessible::Name).toStdString());
    return names;
  }


  // The state events heard about Object since the last Forget, their changes or-ed.
  static QAccessible::State StateEventsFor(QAccessibleInterface* Object, int* Count = nullptr) {
    const QAccessible::Id id = QAccessible::uniqueId(Object);
    QAccessible::State changed;
    int n = 0;
    for (const Heard& e : Events()) {
      // Skips every other kind of event and every other object; n still counts repeated events
      // even when they change the same flag.
      if (e.Type != QAccessible::StateChanged || e.Object != id) continue;
      ++n;
      // Only these three flags are merged. For example, one event setting expanded and a later one
      // setting checked give both flags, with n = 2.
      changed.checked |= e.Changed.checked;
      changed.expanded |= e.Changed.expanded;
      changed.collapsed |= e.Changed.collapsed;
    }
    if (Count != nullptr) *Count = n;
    return changed;
  }
  // Counts events of one kind for one object since the last Forget.
  static int EventsFor(QAccessibleInterface* Object, QAccessible::Event Type) {
    const QAccessible::Id id = QAccessible::uniqueId(Object);
    int n = 0;
    for (const Heard& e : Events()) n += e.Type == Type && e.Object == id ? 1 : 0;
    return n;
  }
  static void Forget() { Events().clear(); }
};

TEST_F(Accessibility, TheCardListsItsCirclesAsButtonsNamedAfterTheirGroups) {
  struct Row {
    // A pointer to member, so each row names a circle field and the loop reads it from the form
    // with ->*.
    TBoardHighlight* TMainForm::*Circle;
    const char* Name;
    const char* Description;
  };
  // In the board's child order.
  const Row rows[] = {
      {&TMainForm::BaseA, "Base Address", "Circle 1 of 4 from the top; all 4 open the same settings"},
      {&TMainForm::IRQ, "IRQ Level", ""},
      {&TMainForm::Load, "Load", ""},
      {&TMainForm::BaseB, "Base Address", "Circle 2 of 4 from the top; all 4 open the same settings"},
      {&TMainForm::BaseC, "Base Address", "Circle 3 of 4 from the top; all 4 open the same settings"},
      {&TMainForm::BaseD, "Base Address", "Circle 4 of 4 from the top; all 4 open the same settings"},
  };
  QAccessibleInterface* card = AccessibleOf(form->BoardImage1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->role(), QAccessible::Pane);
  EXPECT_EQ(card->text(QAccessible::Name), "Card");
  // Fatal, so the loop's child(0) to child(5) stay within range.
  ASSERT_EQ(card->childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(rows[i].Name + std::string(" at ") + std::to_string(i));
    QAccessibleInterface* circle = card->child(i);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->role(), QAccessible::Button);
    EXPECT_EQ(circle->text(QAccessible::Name), rows[i].Name);
    EXPECT_EQ(circle->text(QAccessible::Description), rows[i].Description);
    const QAccessible::State state = circle->state();
    // Before any hover or click, every circle is collapsed, unchecked and visible, yet still
    // declares that it can expand and be checked.
    EXPECT_TRUE(state.expandable && state.collapsed && state.checkable);
    EXPECT_FALSE(state.expanded || state.checked || state.invisible);
    // The circle's box must match the one the fixture computes for that highlight within the card.
    EXPECT_EQ(circle->rect(), ExpectedAccessibleRect(card, *(form.get()->*rows[i].Circle)));
    EXPECT_TRUE(card->rect().contains(circle->rect()));
    EXPECT_EQ(circle->parent(), card);
    // indexOfChild must agree with child(i), so a reader walking down or back up the tree reaches
    // the same circle.
    EXPECT_EQ(card->indexOfChild(circle), i);
    ASSERT_NE(circle->actionInterface(), nullptr);
    // Press is the only action offered.
    EXPECT_EQ(circle->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  }
}

TEST_F(Accessibility, CirclesTellWhetherTheirPopupIsOpenOrHeld) {
  struct Step {
    const char* What;
    std::function<void(TMainForm&)> Do;
    bool Expanded;
    bool Checked;
  };
  // Expected after each step, in order: hover opens without holding; click holds; Done clears
  // both; the menu entry opens and holds; focusing the main window changes nothing; the entry
  // again clears both.
  const Step steps[] = {
      {"the mouse comes onto a circle", [](TMainForm& f) { Hover(f.BaseC); }, true, false},
      {"the circle is clicked", [](TMainForm& f) { f.BaseC->Click(); }, true, true},
      {"Done", [](TMainForm& f) { Button(f.BaseA->GroupPopup(), "DoneButton")->Click(); }, false, false},
      {"the menu entry", [](TMainForm& f) { static_cast<TMenuItem*>(f.FindComponent("BaseAddress1"))->Click(); },
       true, true},
      {"the main window comes to the front", [](TMainForm& f) { f.SetFocus(); }, true, true},
      // The popup is not the active window now: closing it deactivates nothing.
      {"the menu entry again", [](TMainForm& f) { static_cast<TMenuItem*>(f.FindComponent("BaseAddress1"))->Click(); },
       false, false},
  };
  QAccessibleInterface* card = AccessibleOf(form->BoardImage1);
  std::vector<QAccessibleInterface*> base, others;
  // Sorts the card's buttons by name: the four Base Address circles share one popup, and the other
  // two (IRQ and Load) must never react here.
  for (QAccessibleInterface* c : Children(card, QAccessible::Button))
    (c->text(QAccessible::Name) == "Base Address" ? base : others).push_back(c);
  ASSERT_EQ(base.size(), 4u);
  ASSERT_EQ(others.size(), 2u);

  // State left by the previous step, starting from the collapsed, unchecked state shown at
  // startup.
  bool expanded = false, checked = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    Forget();
    step.Do(*form);
    QCoreApplication::processEvents();
    for (QAccessibleInterface* c : base) {
      SCOPED_TRACE(c->text(QAccessible::Description).toStdString());
      EXPECT_EQ(c->state().expanded, step.Expanded);
      EXPECT_EQ(c->state().collapsed, !step.Expanded);
      EXPECT_EQ(c->state().checked, step.Checked);
      // Each circle of the group tells of each change it went through.
      const QAccessible::State heard = StateEventsFor(c);
      // A flag is heard exactly when the step changed it. For example, the click moves from
      // (expanded, not checked) to (expanded, checked), so a checked change is expected and no
      // expanded change.
      EXPECT_EQ(bool(heard.expanded), step.Expanded != expanded);
      EXPECT_EQ(bool(heard.checked), step.Checked != checked);
    }
    for (QAccessibleInterface* c : others) {
      SCOPED_TRACE(c->text(QAccessible::Name).toStdString());
      EXPECT_FALSE(c->state().expanded || c->state().checked);
      int count = 0;
      StateEventsFor(c, &count);
      EXPECT_EQ(count, 0);
    }
    // Carried forward as the baseline for the next step's event checks.
    expanded = step.Expanded;
    checked = step.Checked;
  }
}

TEST_F(Accessibility, PressingACircleOpensAndHoldsItsPopup) {
  QAccessibleInterface* card = AccessibleOf(form->BoardImage1);
  QAccessibleInterface* irq = nullptr;
  for (QAccessibleInterface* c : Children(card, QAccessible::Button))
    if (c->text(QAccessible::Name) == "IRQ Level") irq = c;
  ASSERT_NE(irq, nullptr);
  // The menu entry for IRQ Level, whose check mark must follow the held state of the popup.
  TMenuItem* entry = Entry("IRQLevel1");

  // Twice: the first press builds the popup, the second finds it held and keeps it.
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    // Goes through the accessible press action, as a screen reader would, not through a click on
    // the control.
    irq->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    // Fatal, so the next lines never dereference a popup that was not built.
    ASSERT_NE(form->IRQ->Popup(), nullptr);
    EXPECT_TRUE(form->IRQ->Popup()->Visible());
    EXPECT_TRUE(form->IRQ->Pinned());
    EXPECT_TRUE(entry->Checked());
    EXPECT_TRUE(irq->state().expanded);
    EXPECT_TRUE(irq->state().checked);
  }
}

TEST_F(Accessibility, TheSwitchBankReadsTheAddressItShows) {
  struct Row {
    const char* Typed;
    const char* Name;
    std::vector<bool> On;  // A3 to A9
  };
  const Row rows[] = {
      {"200", "Address switches for 200", {true, true, true, true, true, true, false}},
      {"2F8", "Address switches for 2F8", {false, false, false, false, false, true, false}},
  };
  // The base popup must be available before its panel's accessible tree is read.
  ASSERT_NE(Hover(form->BaseA), nullptr);
  QAccessibleInterface* panel = AccessibleOf(form->BasePanel);
  // The switch bank is the panel's only Grouping child.
  const std::vector<QAccessibleInterface*> groups = Children(panel, QAccessible::Grouping);
  ASSERT_EQ(groups.size(), 1u);
  QAccessibleInterface* bank = groups[0];
  EXPECT_EQ(bank->rect(), ExpectedAccessibleRect(panel, *form->BaseBA));

  // Points at the previous row's switch list; while it is null, on the first row, no switch event
  // and no rename are expected.
  const std::vector<bool>* before = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Typed);
    Forget();
    form->BaseEdit->SetText(row.Typed);
    // Enter, character 13, confirms the typed text as the address.
    char enter = 13;
    form->BaseEdit->KeyPress(enter);

    EXPECT_EQ(bank->text(QAccessible::Name), row.Name);
    std::string line;
    // Builds a line such as "A3 OFF, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 ON, A9 OFF" for the second
    // row.
    for (int i = 0; i < 7; ++i) line += (i ? ", A" : "A") + std::to_string(3 + i) + (row.On[i] ? " ON" : " OFF");
    EXPECT_EQ(bank->text(QAccessible::Description), Q(line));
    ASSERT_EQ(bank->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
      QAccessibleInterface* s = bank->child(i);
      SCOPED_TRACE("switch " + std::to_string(i));
      EXPECT_EQ(s->role(), QAccessible::CheckBox);
      EXPECT_EQ(s->text(QAccessible::Name), Q("A" + std::to_string(3 + i)));
      EXPECT_EQ(s->text(QAccessible::Description), row.On[i] ? "ON" : "OFF");
      EXPECT_EQ(bool(s->state().checked), row.On[i]);
      // The switches only show the address; they are read only.
      EXPECT_TRUE(s->state().readOnly);
      EXPECT_TRUE(bank->rect().contains(s->rect()));
      EXPECT_EQ(s->parent(), bank);
      // Only the switches that moved tell of it.
      int count = 0;
      const QAccessible::State heard = StateEventsFor(s, &count);
      // Compared with the previous row only. Between the two rows, A3 to A7 flip and A8 and A9
      // stay put, so five switches expect one event each and two expect none.
      const bool moved = before != nullptr && (*before)[static_cast<size_t>(i)] != row.On[i];
      EXPECT_EQ(count, moved ? 1 : 0);
      EXPECT_EQ(bool(heard.checked), moved);
    }
    // Left to right, as the card prints them.
    for (int i = 1; i < 7; ++i) EXPECT_LT(bank->child(i - 1)->rect().right(), bank->child(i)->rect().left());
    // The bank's name and description each change once for each newly confirmed address after the
    // first.
    const int renamed = before != nullptr ? 1 : 0;
    EXPECT_EQ(EventsFor(bank, QAccessible::NameChanged), renamed);
    EXPECT_EQ(EventsFor(bank, QAccessible::DescriptionChanged), renamed);
    before = &row.On;
  }
}

TEST_F(Accessibility, TheIRQBankFollowsClicksAndTheList) {
  enum How { Press, Mouse, List };
  struct Row {
    const char* What;
    How Way;
    int Line;    // the jumper (1 to 11) pressed or clicked, or the list entry chosen
    int Closed;  // the jumper closed afterwards, 0 for none
  };
  // Pressing jumper 4 closes IRQ5; the mouse moves the closure to IRQ10; pressing IRQ10 again
  // opens it and leaves none closed; the list then closes IRQ15.
  const Row rows[] = {
      {"press IRQ5", Press, 4, 4},
      {"click IRQ10 with the mouse", Mouse, 7, 7},
      {"press IRQ10 again", Press, 7, 0},
      {"choose IRQ15 in the list", List, 11, 11},
  };
  // Names in jumper order: jumper k is lines[k - 1].
  const char* const lines[] = {"IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15"};
  ASSERT_NE(Hover(form->IRQ), nullptr);
  QAccessibleInterface* panel = AccessibleOf(form->IRQPanel);
  std::vector<QAccessibleInterface*> jumpers = Children(panel, QAccessible::CheckBox);
  ASSERT_EQ(jumpers.size(), 11u);
  EXPECT_EQ(Names(jumpers), std::vector<std::string>(std::begin(lines), std::end(lines)));
  // The printed labels beside the jumpers carry the same names, in the same order.
  EXPECT_EQ(Names(Children(panel, QAccessible::StaticText)), std::vector<std::string>(std::begin(lines), std::end(lines)));
  QAccessibleInterface* list = AccessibleOf(form->IRQBox);

  // The jumper closed after the previous row; 0 means none.
  int closed = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    Forget();
    QAccessibleInterface* target = jumpers[static_cast<size_t>(row.Line - 1)];
    switch (row.Way) {
      case Press: target->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); break;
      case Mouse: {
        QWidget* widget = QtWidgetOf(form->IRQPanel->Handle());
        // Accessible rects are in screen coordinates, so subtracting the panel's top-left gives
        // the point in the panel widget's own coordinates.
        const QPoint at = target->rect().center() - panel->rect().topLeft();
        // The move goes straight to the widget: a move of the real pointer would come back later.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        // Press and release at that same point.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        break;
      }
      case List: Choose(form->IRQBox, row.Line); break;
    }
    QCoreApplication::processEvents();
    for (int k = 1; k <= 11; ++k) {
      SCOPED_TRACE(lines[k - 1]);
      QAccessibleInterface* j = jumpers[static_cast<size_t>(k - 1)];
      EXPECT_EQ(bool(j->state().checked), k == row.Closed);
      int count = 0;
      StateEventsFor(j, &count);
      // One event for each jumper that flipped. Going from IRQ5 to IRQ10, jumpers 4 and 7 each
      // expect one; opening IRQ10 again affects jumper 7 alone.
      EXPECT_EQ(count, (k == row.Closed) != (k == closed) ? 1 : 0);
    }
    // The list's value follows the jumpers, reading "None" when none is closed.
    EXPECT_EQ(list->text(QAccessible::Value), row.Closed == 0 ? "None" : lines[row.Closed - 1]);
    closed = row.Closed;
  }
}

// The focus stays in the field the user changes; what the drawing beside it shows then
// reaches the reader as a notice that appears in the panel (readers speak a notice as it
// shows; the bus carries no text with a changed description).
TEST_F(Accessibility, AChangedDrawingIsAnnouncedFromItsPanel) {
  struct Row {
    const char* What;
    std::function<void(TMainForm&)> Change;
    std::function<TRadioPanel*(TMainForm&)> Panel;
    const char* Heard;  // nullptr: nothing moved, nothing is said
  };
  // Builds a change that types an address into the box and confirms it with Enter.
  auto enter = [](const char* Typed) {
    return [Typed](TMainForm& f) {
      f.BaseEdit->SetText(Typed);
      char key = 13;
      f.BaseEdit->KeyPress(key);
    };
  };
  // Panel selectors are evaluated for each row, against the form of the current test.
  auto base = [](TMainForm& f) { return f.BasePanel; };
  auto irq = [](TMainForm& f) { return f.IRQPanel; };
  auto load = [](TMainForm& f) { return f.LoadPanel; };
  // Only the row with no text expects silence. Each other row expects exactly one notice in its
  // panel, shown once, saying the text given.
  const Row rows[] = {
      {"address 2F7 confirmed", enter("2F7"), base, "Switches A3 OFF, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 ON, A9 OFF"},
      {"the same address again", enter("2F8"), base, "Switches A3 OFF, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 ON, A9 OFF"},
      {"IRQ5 chosen", [](TMainForm& f) { Choose(f.IRQBox, 4); }, irq, "Jumper IRQ5 closed"},
      {"IRQ10 pressed", [](TMainForm&) { IRQJumpers[7]->Click(); }, irq, "Jumper IRQ10 closed"},
      {"None chosen", [](TMainForm& f) { Choose(f.IRQBox, 0); }, irq, "All IRQ jumpers open"},
      {"a text naming no entry typed into the list", [](TMainForm& f) { TypeInto(f.IRQBox, "s"); }, irq, nullptr},
      {"termination chosen", [](TMainForm& f) { Choose(f.LoadBox, 1); }, load, "Jumper LD closed"},
      {"termination jumper pressed", [](TMainForm& f) { f.LoadJumper->Click(); }, load, "Jumper LD open"},
  };
  // Builds all three popups before the loop, so every row's panel exists before it is looked up.
  ASSERT_NE(Hover(form->BaseA), nullptr);
  ASSERT_NE(Hover(form->IRQ), nullptr);
  ASSERT_NE(Hover(form->Load), nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    // Found before Forget and the change, so looking it up adds nothing to the counted events.
    QAccessibleInterface* panel = AccessibleOf(row.Panel(*form));
    Forget();
    row.Change(*form);
    QCoreApplication::processEvents();
    // Read after the change, since the notice is only expected to appear once something moved.
    const std::vector<QAccessibleInterface*> notices = Children(panel, QAccessible::Notification);
    if (row.Heard == nullptr) {
      // A notice may linger from an earlier row, but none may be shown again.
      for (QAccessibleInterface* n : notices) EXPECT_EQ(EventsFor(n, QAccessible::ObjectShow), 0);
      continue;
    }
    ASSERT_EQ(notices.size(), 1u);
    QAccessibleInterface* notice = notices[0];
    // The notice must be the panel's last child.
    EXPECT_EQ(panel->child(panel->childCount() - 1), notice) << "the notice comes last";
    EXPECT_EQ(notice->parent(), panel);
    EXPECT_EQ(notice->text(QAccessible::Name), row.Heard);
    EXPECT_FALSE(notice->state().invisible);
    EXPECT_EQ(EventsFor(notice, QAccessible::ObjectShow), 1);
  }
}

TEST_F(Accessibility, FieldsAndTextsCarryTheirNames) {
  struct Row {
    const char* What;
    std::function<QAccessibleInterface*(TMainForm&)> Find;
    QAccessible::Role Role;
    std::string Name;
  };
  // Returns the first direct child with that role and name, or null. The cast gives the lambda's
  // two returns a single type.
  auto childNamed = [](QAccessibleInterface* parent, QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* c : Children(parent, role))
      if (c->text(QAccessible::Name) == name) return c;
    return static_cast<QAccessibleInterface*>(nullptr);
  };
  const Row rows[] = {
      {"address box", [](TMainForm& f) { return AccessibleOf(f.BaseEdit); }, QAccessible::EditableText,
       "Base address (hex, 100 to 3F0)"},
      {"IRQ list", [](TMainForm& f) { return AccessibleOf(f.IRQBox); }, QAccessible::ComboBox, "IRQ level"},
      {"termination list", [](TMainForm& f) { return AccessibleOf(f.LoadBox); }, QAccessible::ComboBox, "Termination"},
      {"termination jumper",
       [](TMainForm& f) { return Children(AccessibleOf(f.LoadPanel), QAccessible::CheckBox).at(0); },
       QAccessible::CheckBox, "Termination"},
      {"LD label", [](TMainForm& f) { return Children(AccessibleOf(f.LoadPanel), QAccessible::StaticText).at(0); },
       QAccessible::StaticText, "LD"},
      {"popup's status bar",
       [](TMainForm& f) { return AccessibleOf(f.BaseA->GroupPopup()->PopupStatus); },
       QAccessible::StaticText, "Status"},
      {"popup's memo",
       [](TMainForm& f) { return AccessibleOf(static_cast<TMemo*>(f.BaseA->GroupPopup()->FindComponent("StatusMemo"))); },
       QAccessible::EditableText, kBaseText},
      {"header line",
       [childNamed](TMainForm& f) {
         return childNamed(AccessibleOf(&f), QAccessible::StaticText, "SRX-8T Series Settings Program");
       },
       QAccessible::StaticText, "SRX-8T Series Settings Program"},
      {"help window's title",
       [childNamed](TMainForm& f) {
         return childNamed(AccessibleOf(f.SetSup->HelpForm()), QAccessible::StaticText, "How to use this program");
       },
       QAccessible::StaticText, "How to use this program"},
  };
  // Every popup built, so that its controls have their widgets.
  ASSERT_NE(Hover(form->BaseA), nullptr);
  ASSERT_NE(Hover(form->IRQ), nullptr);
  ASSERT_NE(Hover(form->Load), nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    // Fatal, so the role and name checks never read through a null interface.
    QAccessibleInterface* found = row.Find(*form);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->role(), row.Role);
    // Read as a screen reader would, so the combo boxes are judged by the labels tied to them.
    EXPECT_EQ(ReadName(found), Q(row.Name));
  }
}

}  // namespace
