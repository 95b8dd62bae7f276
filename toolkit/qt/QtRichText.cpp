// A formatted document box. Laying a document out costs: a hidden box keeps the
// document it was given and builds Qt's document when it is first shown.
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtTextBoxes.h"
#include "toolkit/qt/QtWidget.h"
#include "toolkit/qt/RtfToQt.h"

namespace {

class TkRichText : public QTextEdit {
 public:
  void SetDocument(std::shared_ptr<const RtfDocument> Document, const TFont& Font) {
    FPending = std::move(Document);
    FFont = Font;
    if (isVisible()) AttachPending();
  }

 protected:
  void showEvent(QShowEvent* Event) override {
    AttachPending();
    QTextEdit::showEvent(Event);
  }

 private:
  void AttachPending() {
    if (!FPending) return;
    auto* document = new QTextDocument();
    RtfToTextDocument(*FPending, *document, ToQFont(FFont));
    FPending.reset();
    // The box frees the document it made itself; the ones loaded here become the box's
    // children, and the one shown before is freed here.
    QTextDocument* old = this->document();
    const bool loadedEarlier = old != nullptr && old->parent() == this;
    document->setParent(this);
    setDocument(document);
    if (loadedEarlier) delete old;
    // A new document is read from its start.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
  }

  std::shared_ptr<const RtfDocument> FPending;
  TFont FFont;
};

class TQtRichText : public TQtWidget {
 public:
  explicit TQtRichText(TMessageClient& Client) : TQtWidget(Client, new TkRichText()) {
    Box()->setTabChangesFocus(true);
    Box()->setAcceptRichText(false);
  }
  void SetReadOnly(bool ReadOnly) override { Box()->setReadOnly(ReadOnly); }
  void SetScrollBars(TScrollStyle ScrollBars) override { ApplyScrollBars(*Box(), ScrollBars); }
  void SetColor(TColor Color) override { SetPaletteColor(*Box(), QPalette::Base, Color); }
  void SetDocument(std::shared_ptr<const RtfDocument> Document, const TFont& Font) override {
    Box()->SetDocument(std::move(Document), Font);
  }

 private:
  TkRichText* Box() const { return static_cast<TkRichText*>(Widget()); }
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtRichText(TMessageClient& Client) {
  return std::make_unique<TQtRichText>(Client);
}
