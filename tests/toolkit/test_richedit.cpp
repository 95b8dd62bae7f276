// The rich-text box: documents loaded from RTF, its colour, and read-only use.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "support/ControlOnForm.h"
#include "toolkit/Form.h"
#include "toolkit/RichEdit.h"

namespace {

// The help text several tests load. Its colour table starts without a semicolon, and it reads as
// two text paragraphs with an empty one between them.
const char* const kHelp =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}{\\colortbl\\red64\\green64\\blue64;}"
    "\\pard\\f0\\fs24{\\b Yellow circles} set jumpers.\\par\\par Blue circles inform.\\par}";

class RichEditTest : public ::testing::Test {
 protected:
  // Places the control inside the form and fetches the QTextEdit that shows it. Every test reaches
  // into that widget, so a null one stops each test here.
  void SetUp() override {
    Form->SetBounds(0, 0, 400, 300);
    Rich->SetBounds(8, 8, 300, 200);
    Box = On.Widget();
    ASSERT_NE(Box, nullptr);
  }

  // The colour of the document area's bottom-right corner, below any text.
  TColor EmptyAreaColour() {
    // Showing the form and running queued events lets the viewport lay out and paint before it is
    // grabbed; without them the grab could miss a colour just set.
    Form->Show();
    QCoreApplication::processEvents();
    const QImage shot = Box->viewport()->grab().toImage();
    // Five pixels in from the bottom-right corner, away from any text the box might hold, so only
    // background shows there.
    const QRgb p = shot.pixel(shot.width() - 5, shot.height() - 5);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }

  ControlOnForm<TRichEdit, QTextEdit> On;
  TForm* Form = On.Form.get();
  TRichEdit* Rich = On.Control;
  QTextEdit* Box = nullptr;
};

// A hidden box lays its document out only once it is shown; shown, it reads it from the start.
TEST_F(RichEditTest, HiddenBoxShowsItsDocumentOnceShown) {
  Form->Hide();
  Rich->LoadFromRtf(kHelp);
  EXPECT_EQ(Rich->PlainText(), "Yellow circles set jumpers.\n\nBlue circles inform.");
  // While hidden, the control already reports the document through PlainText, but the widget does
  // not hold it yet.
  EXPECT_NE(Box->toPlainText().toStdString(), Rich->PlainText());
  Form->ShowForm();
  EXPECT_EQ(Box->toPlainText().toStdString(), Rich->PlainText());
  EXPECT_EQ(Box->textCursor().position(), 0);
}

TEST_F(RichEditTest, LoadsTheDocumentWithItsFormattingAndReplacesItOnReload) {
  Form->ShowForm();
  Rich->LoadFromRtf(kHelp);
  EXPECT_EQ(Rich->PlainText(), "Yellow circles set jumpers.\n\nBlue circles inform.");
  const QTextBlock first = Box->document()->firstBlock();
  const QTextFragment bold = first.begin().fragment();
  EXPECT_EQ(bold.text(), "Yellow circles");
  EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
  EXPECT_NE((++first.begin()).fragment().charFormat().fontWeight(), QFont::Bold);

  Rich->LoadFromRtf("{\\rtf1 Only this.\\par}");
  EXPECT_EQ(Rich->PlainText(), "Only this.");
  EXPECT_EQ(Box->toPlainText().toStdString(), "Only this.");
}

TEST_F(RichEditTest, BackgroundShowsTheControlsColour) {
  Rich->SetColor(RGB(255, 255, 192));
  EXPECT_EQ(EmptyAreaColour(), RGB(255, 255, 192));
  // A system colour such as clBtnFace is compared after ColorToRGB turns it into the RGB value
  // that gets painted.
  Rich->SetColor(clBtnFace);
  EXPECT_EQ(EmptyAreaColour(), ColorToRGB(clBtnFace));
}

TEST_F(RichEditTest, ReadOnlyBoxKeepsItsDocument) {
  Form->ShowForm();
  Rich->LoadFromRtf(kHelp);
  Rich->SetReadOnly(true);
  QTest::keyClicks(Box, "typed");
  QTest::keyClick(Box, Qt::Key_Delete);
  EXPECT_EQ(Box->toPlainText().toStdString(), "Yellow circles set jumpers.\n\nBlue circles inform.");
}

TEST_F(RichEditTest, VerticalScrollBarIsAlwaysThereWhenAskedFor) {
  Rich->SetScrollBars(ssVertical);
  Rich->LoadFromRtf("{\\rtf1 Short.\\par}");
  Form->Show();
  QCoreApplication::processEvents();
  // The document is one short line, so the bar is visible only because ssVertical keeps it on.
  EXPECT_TRUE(Box->verticalScrollBar()->isVisible());
}

}  // namespace
