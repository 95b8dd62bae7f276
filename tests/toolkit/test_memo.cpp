// The memo: its lines and the box stay the same text both ways; read-only, wrapping
// and scroll bars behave as set.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <string>
#include <vector>

#include "support/ControlOnForm.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"
#include "toolkit/qt/QtHandles.h"

namespace {

class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 160-pixel memo width is what the long line in the word-wrap test overflows.
    Form->SetBounds(0, 0, 400, 300);
    Memo->SetBounds(8, 8, 160, 90);
    Box = On.Widget();
    ASSERT_NE(Box, nullptr);
  }

  // Shows the form so that the box lays out its text.
  void Show() {
    Form->Show();
    // Shows and lays out the box now, so that visibility and line counts read afterwards are
    // current.
    QCoreApplication::processEvents();
  }

  // The number of visual lines in the first paragraph after wrapping; one means no wrap happened.
  int VisualLinesOfFirstBlock() const { return Box->document()->firstBlock().layout()->lineCount(); }

  // Must stay declared before Form and Memo, which are initialised from it.
  ControlOnForm<TMemo, QPlainTextEdit> On;
  TForm* Form = On.Form.get();
  TMemo* Memo = On.Control;
  QPlainTextEdit* Box = nullptr;
};

TEST_F(MemoTest, LinesChangedInCodeShowInTheBox) {
  Memo->Lines().Add("Port 1: COM1");
  Memo->Lines().Add("Port 2: COM2");
  EXPECT_EQ(Box->toPlainText(), "Port 1: COM1\nPort 2: COM2");
  // Lines are split on "\r\n". A trailing break adds no empty last line to the box.
  Memo->SetText("first\r\nsecond\r\n");
  EXPECT_EQ(Box->toPlainText(), "first\nsecond");
  Memo->Lines().SetString(0, "changed");
  EXPECT_EQ(Box->toPlainText(), "changed\nsecond");
  Memo->Lines().Clear();
  EXPECT_EQ(Box->toPlainText(), "");
}

TEST_F(MemoTest, LinesSetBeforeTheBoxExistsAreShownWhenItIsMade) {
  TMemo memo(nullptr);
  memo.Lines().Add("one");
  memo.Lines().Add("two");
  // Handle() creates the widget here, and it already holds the lines added before.
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(QtWidgetOf(memo.Handle()))->toPlainText(), "one\ntwo");
}

TEST_F(MemoTest, TypingInTheBoxUpdatesTheLines) {
  QTest::keyClicks(Box, "ab");
  QTest::keyClick(Box, Qt::Key_Return);
  QTest::keyClicks(Box, "c");
  EXPECT_EQ(Memo->Lines().Items(), (std::vector<std::string>{"ab", "c"}));
  // Text() ends each line with "\r\n", including the last one.
  EXPECT_EQ(Memo->Text(), "ab\r\nc\r\n");
}

TEST_F(MemoTest, ReadOnlyBoxRefusesTyping) {
  Memo->Lines().Add("fixed");
  Memo->SetReadOnly(true);
  // Typing into a read-only box changes neither the widget nor the Lines list.
  QTest::keyClicks(Box, "xyz");
  EXPECT_EQ(Box->toPlainText(), "fixed");
  EXPECT_EQ(Memo->Lines().Items(), (std::vector<std::string>{"fixed"}));
}

TEST_F(MemoTest, WordWrapBreaksLongLinesAtTheBoxWidth) {
  Memo->Lines().Add("This line is much too long to fit into a memo box only one hundred and sixty pixels wide");
  Show();
  EXPECT_GT(VisualLinesOfFirstBlock(), 1);
  Memo->SetWordWrap(false);
  // Lets the box lay out again after wrapping is turned off.
  QCoreApplication::processEvents();
  EXPECT_EQ(VisualLinesOfFirstBlock(), 1);
}

TEST_F(MemoTest, ScrollBarsFollowTheSettingNotTheText) {
  Memo->SetScrollBars(ssVertical);
  Memo->Lines().Add("short");
  Show();
  // A vertical bar is shown even though one short line needs none: the setting decides, not the
  // text.
  EXPECT_TRUE(Box->verticalScrollBar()->isVisible());
  EXPECT_FALSE(Box->horizontalScrollBar()->isVisible());
  for (int i = 0; i < 30; ++i) Memo->Lines().Add("line " + std::to_string(i));
  // After thirty more lines the text would overflow, yet ssNone hides the bar.
  Memo->SetScrollBars(ssNone);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Box->verticalScrollBar()->isVisible());
}

}  // namespace
