// A plain multi-line text box: the user's edits come back as CN_TEXTCHANGED.
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "toolkit/qt/QtTextBoxes.h"
#include "toolkit/qt/QtWidget.h"

namespace {

class TQtMemo : public TQtWidget {
 public:
  explicit TQtMemo(TMessageClient& Client) : TQtWidget(Client, new QPlainTextEdit()) {
    // Tab moves to the next control, as in every other box of a form.
    Box()->setTabChangesFocus(true);
    QObject::connect(Box(), &QPlainTextEdit::textChanged, this, [this] {
      KeepShapedLines();
      if (!FSetting) Deliver(TCNTextChanged(Box()->toPlainText().toStdString()));
    });
  }

  void SetText(const std::string& Text) override {
    FSetting = true;
    Box()->setPlainText(QString::fromStdString(Text));
    FSetting = false;
  }
  void SetReadOnly(bool ReadOnly) override { Box()->setReadOnly(ReadOnly); }
  void SetWordWrap(bool WordWrap) override {
    Box()->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }
  void SetScrollBars(TScrollStyle ScrollBars) override { ApplyScrollBars(*Box(), ScrollBars); }

 private:
  QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(Widget()); }
  // Each line keeps its glyphs once shaped: otherwise every paint shapes the text anew,
  // and a popup's status box is painted whole each time the popup is shown.
  void KeepShapedLines() {
    for (QTextBlock block = Box()->document()->begin(); block.isValid(); block = block.next())
      block.layout()->setCacheEnabled(true);
  }
  bool FSetting = false;  // the text comes from the control, not from the user
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtMemo(TMessageClient& Client) { return std::make_unique<TQtMemo>(Client); }
