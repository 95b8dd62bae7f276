// The edit box: OnKeyPress sees typed keys before the box, through real Qt key events.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ControlOnForm.h"
#include "support/TestHelpers.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtHandles.h"

namespace {

// One key press as the keyboard sends it.
struct Stroke {
  // The Qt key code that goes with the text. For letters, this is the upper-case letter's code
  // even when the text is lower case.
  Qt::Key Key;
  // Qt::ControlModifier turns letter keys into shortcuts. The tests expect these to reach the
  // handler as control characters.
  Qt::KeyboardModifiers Mods;
  // Empty for keys that type nothing. The handler then gets its character from Key and Mods alone.
  QString Text;
};

// Characters typed one by one (Latin-1 text).
std::vector<Stroke> Chars(const QString& Text) {
  std::vector<Stroke> strokes;
  // A letter's key is its upper-case code, as Qt gives letter keys. For example, 'x' becomes
  // Qt::Key_X (0x58) with text "x". Digits and the space keep their own code. This only holds for
  // Latin-1 characters.
  for (QChar c : Text) strokes.push_back({static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c)});
  return strokes;
}
// No text: Backspace, Enter and similar keys get their character, if any, from the key alone.
Stroke Key(Qt::Key K) { return {K, Qt::NoModifier, QString()}; }
Stroke Ctrl(Qt::Key K) { return {K, Qt::ControlModifier, QString()}; }

// A is taken by value, so chains such as Chars("12") + Key(...) build a new list without touching
// their operands.
std::vector<Stroke> operator+(std::vector<Stroke> A, const std::vector<Stroke>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}
std::vector<Stroke> operator+(std::vector<Stroke> A, const Stroke& B) {
  A.push_back(B);
  return A;
}

// Each stroke is a press followed by a release (QTest::Click).
void Type(QWidget* W, const std::vector<Stroke>& Strokes) {
  for (const Stroke& s : Strokes) QTest::sendKeyEvent(QTest::Click, W, s.Key, s.Text, s.Mods);
}

// The program's hexadecimal field: digits and hex letters (upper-cased), Backspace and Enter.
void HexOnly(TObject*, char& Key) {
  // Lower-case a to f become upper case before the check, so 'a' is let through as 'A'.
  if (Key >= 'a' && Key <= 'f') Key = static_cast<char>(Key - 'a' + 'A');
  const bool hex = (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F');
  // Setting Key to 0 swallows the key. For example, 'g' becomes 0. Backspace (8) and Enter (13)
  // pass unchanged.
  if (!hex && Key != 8 && Key != 13) Key = 0;
}

class EditTest : public ::testing::Test {
 protected:
  // Runs before every test, so each test starts with the same clipboard.
  void SetUp() override {
    Box = On.Widget();
    ASSERT_NE(Box, nullptr);
    // Paste tests expect exactly "ABC" from the clipboard.
    QGuiApplication::clipboard()->setText("ABC");
  }

  // Must stay declared before Edit, because Edit is initialised from On.Control.
  ControlOnForm<TEdit, QLineEdit> On;
  TEdit* Edit = On.Control;
  QLineEdit* Box = nullptr;
};

TEST_F(EditTest, HandlerSeesEveryTypedCharacterAndShortcutAsItsControlCharacter) {
  std::vector<int> seen;
  Edit->OnKeyPress = [&](TObject* Sender, char& Key) {
    EXPECT_EQ(Sender, Edit);
    seen.push_back(static_cast<unsigned char>(Key));
  };
  // Left, Delete and Home come last and add nothing to the expected list. Keys that neither type a
  // character nor map to a control character never reach the handler.
  Type(Box, Chars("x5 ") + Key(Qt::Key_Backspace) + Key(Qt::Key_Return) + Key(Qt::Key_Enter) + Key(Qt::Key_Escape) +
                Ctrl(Qt::Key_A) + Ctrl(Qt::Key_C) + Ctrl(Qt::Key_V) + Ctrl(Qt::Key_X) + Ctrl(Qt::Key_Z) +
                Key(Qt::Key_Left) + Key(Qt::Key_Delete) + Key(Qt::Key_Home));
  // Backspace gives 8, Return and keypad Enter both give 13, and Escape gives 27. Ctrl plus a
  // letter gives the letter's place in the alphabet: A is 1, C is 3, V is 22, X is 24, Z is 26.
  EXPECT_EQ(seen, (std::vector<int>{'x', '5', ' ', 8, 13, 13, 27, 1, 3, 22, 24, 26}));

  // Characters beyond ASCII reach the handler above 127, Latin-1 ones as their byte.
  seen.clear();
  // U+00E9 lies inside Latin-1, so the handler sees exactly 0xE9.
  QTest::sendKeyEvent(QTest::Click, Box, Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
  // This character lies outside Latin-1, so only its being above 127 is checked.
  QTest::sendKeyEvent(QTest::Click, Box, Qt::Key_unknown, QString::fromUtf8("€"), Qt::NoModifier);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 0xE9);
  EXPECT_GT(seen[1], 127);
}

TEST_F(EditTest, HexFieldKeepsWhatTheHandlerLetsThroughAndTakesWhatItChanges) {
  struct Case {
    const char* Name;
    std::vector<Stroke> Input;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"digits and hex letters, lower case made upper", Chars("1aF9"), "1AF9"},
      {"letters beyond F swallowed", Chars("9g2x"), "92"},
      {"Backspace passes", Chars("12") + Key(Qt::Key_Backspace), "1"},
      {"a character beyond ASCII swallowed", Chars("1") + Stroke{Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é")}, "1"},
      {"Ctrl+V swallowed: nothing pasted", Chars("1") + Ctrl(Qt::Key_V), "1"},
      {"Ctrl+A swallowed: typing appends", Chars("12") + Ctrl(Qt::Key_A) + Chars("3"), "123"},
  };
  Edit->OnKeyPress = HexOnly;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears the box between cases, so each case types into an empty box.
    Edit->SetText("");
    Type(Box, c.Input);
    // In the Ctrl+A case, select-all was swallowed, so '3' lands at the end rather than replacing
    // "12".
    EXPECT_EQ(Edit->Text(), c.Expected);
  }
}

TEST_F(EditTest, ShortcutsRunWhenTheHandlerLeavesThemAlone) {
  Edit->OnKeyPress = [](TObject*, char&) {};
  // The handler changes nothing, so Ctrl+V pastes "ABC" after "12".
  Type(Box, Chars("12") + Ctrl(Qt::Key_V));
  EXPECT_EQ(Edit->Text(), "12ABC");
  // Ctrl+A now selects all, so typing '7' replaces "12ABC".
  Type(Box, std::vector<Stroke>{Ctrl(Qt::Key_A)} + Chars("7"));
  EXPECT_EQ(Edit->Text(), "7");
}

TEST_F(EditTest, HandlerTurningOneCharacterIntoAnotherControlKeyDeliversThatKey) {
  // '-' becomes Backspace, '#' becomes Ctrl+V.
  Edit->OnKeyPress = [](TObject*, char& Key) {
    if (Key == '-') Key = 8;
    if (Key == '#') Key = 22;
  };
  // '3' is typed, then '-' acts as Backspace and deletes it. Then '#' acts as Ctrl+V and pastes
  // "ABC", giving "12ABC".
  Type(Box, Chars("123-#"));
  EXPECT_EQ(Edit->Text(), "12ABC");
}

TEST_F(EditTest, ContextMenuPasteIsNotTyping) {
  int keys = 0, changes = 0;
  // This handler would swallow every key. The paste still lands, which shows the menu path never
  // calls it.
  Edit->OnKeyPress = [&](TObject*, char& Key) {
    ++keys;
    Key = 0;
  };
  Edit->OnChange = [&](TObject*) { ++changes; };
  // The menu returned by createStandardContextMenu belongs to the caller, so unique_ptr frees it.
  std::unique_ptr<QMenu> menu(Box->createStandardContextMenu());
  QAction* paste = nullptr;
  for (QAction* a : menu->actions()) {
    // Finds the action by its mnemonic label, so an untranslated menu is assumed.
    if (a->text().startsWith("&Paste")) paste = a;
  }
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(Edit->Text(), "ABC");
  EXPECT_EQ(keys, 0);
  // One OnChange for the whole pasted text.
  EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, KeyPressFromCodeGoesThroughTheHandlerToTheBox) {
  Edit->OnKeyPress = HexOnly;
  char key = 'b';
  // KeyPress writes the handler's result back into key. Here 'b' comes back as 'B' and is typed.
  Edit->KeyPress(key);
  EXPECT_EQ(key, 'B');
  key = 'q';
  Edit->KeyPress(key);
  // 'q' is turned into 0 and nothing reaches the box.
  EXPECT_EQ(key, 0);
  key = '4';
  Edit->KeyPress(key);
  key = 8;
  // Backspace removes the '4' typed before it, so the text ends as "B5".
  Edit->KeyPress(key);
  key = '5';
  Edit->KeyPress(key);
  EXPECT_EQ(Edit->Text(), "B5");
}

TEST_F(EditTest, OnlyTheUsersEditsRaiseOnChange) {
  int keys = 0, changes = 0;
  Edit->OnKeyPress = [&](TObject*, char&) { ++keys; };
  Edit->OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Edit);
    ++changes;
  };
  // Text set from code raises neither OnKeyPress nor OnChange.
  Edit->SetText("from code");
  EXPECT_EQ(Edit->Text(), "from code");
  EXPECT_EQ(keys, 0);
  EXPECT_EQ(changes, 0);
  Type(Box, Chars("ab"));
  // One OnChange per typed character.
  EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, MaxLengthLimitsTypingAndZeroMeansNoLimit) {
  Edit->SetMaxLength(3);
  // Only the first three characters fit under the limit.
  Type(Box, Chars("12345"));
  EXPECT_EQ(Edit->Text(), "123");
  // Zero lifts the limit, so the next two characters are appended to "123".
  Edit->SetMaxLength(0);
  Type(Box, Chars("45"));
  EXPECT_EQ(Edit->Text(), "12345");
}

// Text set from code (cut to the length limit, as the box cuts it) reads back the same
// whether the box's widget exists yet or not, and a widget made later shows it.
TEST(EditStateTest, TextFromCodeReadsTheSameWithAndWithoutTheWidget) {
  for (const bool widgetFirst : {true, false}) {
    SCOPED_TRACE(widgetFirst ? "widget made first" : "widget made last");
    TEdit edit(nullptr);
    // Handle() creates the widget now. Otherwise the widget is first made by the Handle() call
    // further down.
    if (widgetFirst) edit.Handle();
    edit.SetText("3F8");
    EXPECT_EQ(edit.Text(), "3F8");
    edit.SetMaxLength(2);
    EXPECT_EQ(edit.Text(), "3F");
    edit.SetText("2E8");
    EXPECT_EQ(edit.Text(), "2E");
    edit.SetMaxLength(0);
    // Even with no limit set, the text is cut to 32767 characters, the length a QLineEdit keeps by
    // default.
    edit.SetText(std::string(40000, '7'));
    EXPECT_EQ(edit.Text().size(), 32767u);
    edit.SetText("\xc3\xa4 300");  // not ASCII: the limit counts characters
    edit.SetMaxLength(3);
    // A limit of 3 keeps the two-byte first character, the space and '3'. So characters are
    // counted, not bytes.
    EXPECT_EQ(edit.Text(), "\xc3\xa4 3");
    // Nothing in between creates the widget when it was not made first.
    EXPECT_EQ(edit.HandleAllocated(), widgetFirst);
    auto* box = qobject_cast<QLineEdit*>(QtWidgetOf(edit.Handle()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("\xc3\xa4 3"));
    // A widget made after the settings takes both the text and the limit.
    EXPECT_EQ(box->maxLength(), 3);
  }
}

TEST_F(EditTest, FailingHandlerIsReportedAndSwallowsItsKey) {
  MessageBoxRecorder boxes;
  Edit->OnKeyPress = [](TObject*, char& Key) {
    // The exception is caught and reported by the edit rather than escaping the key event.
    if (Key == 'x') throw std::runtime_error("no x here");
  };
  Type(Box, Chars("axb"));
  // Only the key whose handler threw is lost; 'a' and 'b' still go in.
  EXPECT_EQ(Edit->Text(), "ab");
  ASSERT_EQ(boxes.Requests.size(), 1u);
  EXPECT_EQ(boxes.Requests[0].Text, "no x here");
  // The exception's message is shown in an error box.
  EXPECT_EQ(boxes.Requests[0].Type, mtError);
}

}  // namespace
