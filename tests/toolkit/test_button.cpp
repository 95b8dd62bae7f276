// Push buttons: clicks, errors in click handlers, and the form's Enter and Esc keys.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Panel.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// A form with an edit box, an OK button (default) and a Cancel button (cancel) that count their clicks.
class DialogKeysTest : public ::testing::Test {
 public:
  // Each call builds a fresh form with an edit box, a default OK button and a cancel Cancel
  // button, so any case can start again from the same arrangement.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Ok = MakeButton("OK", OkClicks);
    Ok->SetDefault(true);
    Cancel = MakeButton("Cancel", CancelClicks);
    Cancel->SetCancel(true);
  }

  // The handler captures Clicks by reference, so the counter must live as long as the button can
  // be clicked; the member counters do, and so does a local that lives for the whole test body. A
  // null Parent puts the button straight on the form.
  TButton* MakeButton(const std::string& Caption, int& Clicks, TWinControl* Parent = nullptr) {
    auto* b = new TButton(Form.get());
    b->SetCaption(Caption);
    b->SetParent(Parent != nullptr ? Parent : Form.get());
    b->OnClick = [&Clicks](TObject*) { ++Clicks; };
    return b;
  }

  // The form is the only control held by a smart pointer; the edit box and buttons are raw
  // pointers, each created with the form passed to its constructor.
  std::unique_ptr<TForm> Form;
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  int OkClicks = 0;
  int CancelClicks = 0;
};

// The test is driven by a table: each case rebuilds the fixture, applies its Arrange step, sends
// one key to the widget that Target returns, and then checks both click counters.
TEST_F(DialogKeysTest, EnterAndEscClickTheButtonsThatAnswerThem) {
  struct Case {
    const char* Name;
    std::function<void(DialogKeysTest&)> Arrange;
    std::function<QWidget*(DialogKeysTest&)> Target;  // the widget with the focus
    Qt::Key Key;
    int OkClicks;
    int CancelClicks;
  };
  auto edit = [](DialogKeysTest& t) { return QtWidgetOf(t.Edit->Handle()); };
  auto none = [](DialogKeysTest&) {};
  // The key handlers compare against character codes 13 (carriage return) and 27 (escape), and set
  // the key to 0 to swallow it. In the last case Cancel is both default and cancel while OK is
  // neither, so Return clicks Cancel.
  const std::vector<Case> cases = {
      {"Enter in an edit box clicks the default button", none, edit, Qt::Key_Return, 1, 0},
      {"keypad Enter likewise", none, edit, Qt::Key_Enter, 1, 0},
      {"Esc in an edit box clicks the cancel button", none, edit, Qt::Key_Escape, 0, 1},
      {"Enter the edit's handler swallows stays in the box",
       [](DialogKeysTest& t) { t.Edit->OnKeyPress = [](TObject*, char& K) { if (K == 13) K = 0; }; }, edit,
       Qt::Key_Return, 0, 0},
      {"Esc the edit's handler swallows stays in the box",
       [](DialogKeysTest& t) { t.Edit->OnKeyPress = [](TObject*, char& K) { if (K == 27) K = 0; }; }, edit,
       Qt::Key_Escape, 0, 0},
      {"a disabled default button does not answer", [](DialogKeysTest& t) { t.Ok->SetEnabled(false); }, edit,
       Qt::Key_Return, 0, 0},
      {"a hidden cancel button does not answer", [](DialogKeysTest& t) { t.Cancel->Hide(); }, edit,
       Qt::Key_Escape, 0, 0},
      {"a focused button answers Enter itself", none, [](DialogKeysTest& t) { return QtWidgetOf(t.Cancel->Handle()); },
       Qt::Key_Return, 0, 1},
      {"Esc on a focused button goes to the cancel button", none, [](DialogKeysTest& t) { return QtWidgetOf(t.Ok->Handle()); },
       Qt::Key_Escape, 0, 1},
      {"one button can be default and cancel", [](DialogKeysTest& t) { t.Cancel->SetDefault(true); t.Ok->SetDefault(false); },
       edit, Qt::Key_Return, 0, 1},
  };
  // Every case starts from a new form, so a change an earlier case made (a disabled OK, a hidden
  // Cancel, swapped defaults, a key handler on the edit box) does not carry into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    OkClicks = CancelClicks = 0;
    SetUp();
    c.Arrange(*this);
    QTest::keyClick(c.Target(*this), c.Key);
    EXPECT_EQ(OkClicks, c.OkClicks);
    EXPECT_EQ(CancelClicks, c.CancelClicks);
  }
}

// OK gives up the default role, so the only default button sits inside a panel; Enter in the edit
// box must still reach it.
TEST_F(DialogKeysTest, DefaultButtonInsideAPanelAnswersEnter) {
  Ok->SetDefault(false);
  auto* panel = new TPanel(Form.get());
  panel->SetParent(Form.get());
  int nested = 0;
  MakeButton("Apply", nested, panel)->SetDefault(true);
  QTest::keyClick(QtWidgetOf(Edit->Handle()), Qt::Key_Return);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(OkClicks, 0);
}

// The handler throws on every click. The mouse click and the Enter key both reach it, each throw
// must turn into one error message box, and the form must keep answering afterwards.
TEST_F(DialogKeysTest, ClickHandlerErrorIsReportedAndTheProgramGoesOn) {
  MessageBoxRecorder boxes;
  int calls = 0;
  Ok->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Ok);
    ++calls;
    throw std::runtime_error("Cannot open the port");
  };
  QTest::mouseClick(QtWidgetOf(Ok->Handle()), Qt::LeftButton);
  QTest::keyClick(QtWidgetOf(Edit->Handle()), Qt::Key_Return);
  // There are two calls: one from the mouse click and one from Enter routed to the default OK
  // button.
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(boxes.Requests.size(), 2u);
  EXPECT_EQ(boxes.Requests[0].Text, "Cannot open the port");
  EXPECT_EQ(boxes.Requests[0].Type, mtError);
  // The other buttons still work.
  QTest::mouseClick(QtWidgetOf(Cancel->Handle()), Qt::LeftButton);
  EXPECT_EQ(CancelClicks, 1);
}

// The form is shown and active first, so the Alt key combination goes to its window; the ampersand
// makes Q the mnemonic of Cancel.
TEST_F(DialogKeysTest, CaptionMnemonicClicksTheButton) {
  Form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(Form->Window())));
  Cancel->SetCaption("&Quit");
  QTest::keyClick(QtWindowOf(Form->Window()), Qt::Key_Q, Qt::AltModifier);
  // The button shows itself pressed for a moment before it clicks.
  for (int i = 0; i < 100 && CancelClicks == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(CancelClicks, 1);
  EXPECT_EQ(OkClicks, 0);
}

}  // namespace
