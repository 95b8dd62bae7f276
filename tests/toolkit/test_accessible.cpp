// Accessible objects through Qt's own accessibility interfaces: a panel lists its
// windowless and windowed children in child order, windowless ones answer with their
// own interfaces, labels read their captions, windowed controls take the names they
// are given, and nothing is made before it is asked for.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <string>
#include <vector>

#include "support/QtInput.h"
#include "toolkit/Button.h"
#include "toolkit/ControlAccessible.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/GraphicControl.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// A shown form with a panel on it, the panel's children made by each test.
class AccessibleTest : public ::testing::Test {
 protected:
  AccessibleTest() {
    Form.SetBounds(100, 80, 400, 300);
    Panel->SetParent(&Form);
    Panel->SetBounds(20, 30, 300, 200);
    Panel->SetBevelOuter(bvNone);
  }
  void Show() {
    Form.Show();
    QCoreApplication::processEvents();
  }
  template <class T>
  T* Make(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    // Owner and parent differ: the form owns every made control, while Parent decides where it
    // lies and whose accessible children list it joins.
    auto* c = new T(&Form);
    c->SetParent(Parent);
    c->SetBounds(Left, Top, Width, Height);
    return c;
  }
  TLabel* MakeLabel(const std::string& Caption, int Left, int Top) {
    auto* label = Make<TLabel>(Panel, Left, Top, 50, 13);
    label->SetCaption(Caption);
    return label;
  }

  // Declared before Panel, so the form exists when the panel is made with it as owner.
  TForm Form{nullptr};
  TPanel* Panel = new TPanel(&Form);
};

TEST_F(AccessibleTest, APanelListsItsChildrenInChildOrder) {
  struct Row {
    QAccessible::Role Role;
    const char* Name;
    bool Invisible;
  };
  TLabel* first = MakeLabel("First", 5, 5);
  Make<TEdit>(Panel, 5, 25, 80, 21);
  auto* picture = Make<TGraphicControl>(Panel, 100, 25, 40, 30);
  // A windowed control never shown has no widget yet: nothing a reader could meet.
  Make<TButton>(Panel, 5, 60, 75, 25)->SetVisible(false);
  TLabel* hidden = MakeLabel("Hidden", 5, 90);
  hidden->SetVisible(false);
  // Five controls give four rows: the never-shown button is left out, while the hidden label stays
  // in the list, marked invisible.
  const Row rows[] = {
      {QAccessible::StaticText, "First", false},
      {QAccessible::EditableText, "", false},
      {QAccessible::Graphic, "", false},
      {QAccessible::StaticText, "Hidden", true},
  };
  // Showing happens after all children are made, so the panel's widget exists when the tree is
  // first read.
  Show();

  QAccessibleInterface* panel = AccessibleOf(Panel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::Pane);
  ASSERT_EQ(panel->childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* child = panel->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->role(), rows[i].Role);
    EXPECT_EQ(child->text(QAccessible::Name), rows[i].Name);
    // A hidden windowless control keeps its place in the child order and reports itself invisible
    // rather than disappearing.
    EXPECT_EQ(bool(child->state().invisible), rows[i].Invisible);
    EXPECT_EQ(child->parent(), panel);
    // indexOfChild must undo child() index for index, and each child must name the panel as its
    // parent.
    EXPECT_EQ(panel->indexOfChild(child), i);
  }
  // Windowless children lie where their control lies on the panel's widget.
  const std::pair<int, TControl*> windowless[] = {{0, first}, {2, picture}};
  for (const auto& [index, c] : windowless) {
    QAccessibleInterface* child = panel->child(index);
    EXPECT_EQ(child->rect(), ExpectedAccessibleRect(panel, *c));
    // Qt's childAt takes screen coordinates, so hitting the centre of each windowless rectangle
    // must give back that very interface.
    EXPECT_EQ(panel->childAt(child->rect().center().x(), child->rect().center().y()), child);
  }
  // The form's client area holds the panel.
  QAccessibleInterface* client = AccessibleOf(&Form);
  // The form answers with the Client role, and its single child is the same interface AccessibleOf
  // returns for the panel.
  EXPECT_EQ(client->role(), QAccessible::Client);
  ASSERT_EQ(client->childCount(), 1);
  EXPECT_EQ(client->child(0), panel);
}

TEST_F(AccessibleTest, ALabelReadsItsCaptionUnlessNamedOtherwise) {
  struct Row {
    const char* Caption;
    const char* Name;  // given to the label; empty for none
    const char* Read;
  };
  const Row rows[] = {
      {"LD", "", "LD"},
      {"IRQ5", "", "IRQ5"},
      {"IRQ5", "Line five", "Line five"},
      {"", "", ""},
  };
  TLabel* label = MakeLabel("", 5, 5);
  Show();
  // The interface is fetched once and read after each change, so caption and name changes must
  // reach an interface already made.
  QAccessibleInterface* read = AccessibleOf(Panel)->child(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Caption + std::string(" / ") + row.Name);
    label->SetCaption(row.Caption);
    // Setting an empty name clears the previous one: after the third row's "Line five", the fourth
    // row reads the empty caption.
    label->SetAccessibleName(row.Name);
    EXPECT_EQ(read->text(QAccessible::Name), row.Read);
  }
}

TEST_F(AccessibleTest, WindowedControlsTakeTheirNamesBeforeAndAfterTheirWidgetIsMade) {
  auto* before = Make<TEdit>(Panel, 5, 5, 80, 21);
  before->SetAccessibleName("Before");
  before->SetAccessibleDescription("Named before it was shown");
  auto* after = Make<TEdit>(Panel, 5, 30, 80, 21);
  Show();
  after->SetAccessibleName("After");
  after->SetAccessibleDescription("Named once shown");

  // before was named while it had no widget, so its name and description are kept and handed on
  // when the widget is made; after was named on a widget that already existed.
  EXPECT_EQ(AccessibleOf(before)->text(QAccessible::Name), "Before");
  EXPECT_EQ(AccessibleOf(before)->text(QAccessible::Description), "Named before it was shown");
  EXPECT_EQ(AccessibleOf(after)->text(QAccessible::Name), "After");
  EXPECT_EQ(AccessibleOf(after)->text(QAccessible::Description), "Named once shown");
}

TEST_F(AccessibleTest, NothingIsMadeBeforeAReaderAsks) {
  TLabel* label = MakeLabel("Text", 5, 5);
  Show();
  // Update runs the pending paints, so the check below shows that showing and painting alone make
  // no accessible objects.
  Form.Update();
  EXPECT_EQ(label->AccessibleIfMade(), nullptr);
  EXPECT_EQ(Panel->AccessibleIfMade(), nullptr);

  // Asking the panel's interface for a child is what makes both the panel's object and the
  // label's.
  ASSERT_NE(AccessibleOf(Panel)->child(0), nullptr);
  EXPECT_NE(Panel->AccessibleIfMade(), nullptr);
  EXPECT_NE(label->AccessibleIfMade(), nullptr);
}

TEST_F(AccessibleTest, AFreedControlLeavesTheTreeWithItsInterface) {
  TLabel* gone = MakeLabel("Gone", 5, 5);
  MakeLabel("Stays", 5, 25);
  Show();
  QAccessibleInterface* panel = AccessibleOf(Panel);
  ASSERT_EQ(panel->childCount(), 2);
  // The id is kept instead of the pointer, since the interface is expected to be deleted along
  // with the control.
  const QAccessible::Id id = QAccessible::uniqueId(panel->child(0));
  ASSERT_NE(QAccessible::accessibleInterface(id), nullptr);

  delete gone;
  // Freeing the control drops its interface from Qt's registry and from the panel's children, and
  // the remaining label moves to index 0.
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
  ASSERT_EQ(panel->childCount(), 1);
  EXPECT_EQ(panel->child(0)->text(QAccessible::Name), "Stays");
}

}  // namespace
