// A one-line edit box: each typed character is offered to the control first (WM_CHAR),
// and the user's edits come back as CN_TEXTCHANGED.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "toolkit/qt/KeyChars.h"
#include "toolkit/qt/QtWidget.h"

namespace {

class TkLineEdit : public QLineEdit {
 public:
  void SetLink(const TQtLink* Link) { FLink = Link; }

  // Hands a character that has already been through WM_CHAR to the box, as the key
  // that types it; Enter and Esc that the box ignores go on to the form.
  void Deliver(char Key) {
    std::unique_ptr<QKeyEvent> event = KeyEventFor(Key);
    if (event == nullptr) return;
    const bool was = FFiltered;
    FFiltered = true;
    QCoreApplication::sendEvent(this, event.get());
    FFiltered = was;
  }

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    if (FFiltered) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    const char typed = KeyPressChar(*Event);
    if (typed == 0) {
      if (IsPlainTyping(*Event) && Event->text().size() > 1)
        TypeText(Event);
      else
        QLineEdit::keyPressEvent(Event);
      return;
    }
    const char key = Filter(typed);
    if (key == typed) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    // Swallowed or replaced: the typed key itself goes no further.
    Event->accept();
    if (key != 0) Deliver(key);
  }

  // Text composed by an input method is typing too.
  void inputMethodEvent(QInputMethodEvent* Event) override {
    const QString commit = Event->commitString();
    const QString kept = FilterText(commit);
    if (kept == commit) {
      QLineEdit::inputMethodEvent(Event);
      return;
    }
    QInputMethodEvent changed(Event->preeditString(), Event->attributes());
    changed.setCommitString(kept, Event->replacementStart(), Event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
  }

 private:
  static bool IsPlainTyping(const QKeyEvent& Event) {
    return (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  }

  // Asks the control what becomes of the key: the same, another, or 0 for none.
  char Filter(char Key) const {
    TWMChar message(Key);
    FLink->Deliver(message);
    return message.CharCode;
  }

  // Each character through the control; only printable results can join the text.
  QString FilterText(const QString& Text) {
    QString kept;
    for (QChar c : Text) {
      const char typed = HandlerChar(c);
      const char key = Filter(typed);
      if (key == typed)
        kept += c;
      else if (key != 0 && CharFromHandler(key).isPrint())
        kept += CharFromHandler(key);
    }
    return kept;
  }

  // A key press that types several characters at once.
  void TypeText(QKeyEvent* Event) {
    const QString kept = FilterText(Event->text());
    if (kept == Event->text()) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    Event->accept();
    if (kept.isEmpty()) return;
    QKeyEvent changed(QEvent::KeyPress, Qt::Key_unknown, Event->modifiers(), kept);
    QLineEdit::keyPressEvent(&changed);
  }

  const TQtLink* FLink = nullptr;
  bool FFiltered = false;  // the key being delivered has been through WM_CHAR
};

class TQtEditBox : public TQtWidget {
 public:
  explicit TQtEditBox(TMessageClient& Client) : TQtWidget(Client, new TkLineEdit()) {
    Box()->SetLink(this);
    // Only the user's edits change the text through this signal; SetText does not.
    QObject::connect(Box(), &QLineEdit::textEdited, this,
                     [this](const QString& Text) { Deliver(TCNTextChanged(Text.toStdString())); });
  }
  void SetText(const std::string& Text) override { Box()->setText(QString::fromStdString(Text)); }
  void SetMaxLength(int MaxLength) override { Box()->setMaxLength(MaxLength); }
  void TypeKey(char Key) override { Box()->Deliver(Key); }

 private:
  TkLineEdit* Box() const { return static_cast<TkLineEdit*>(Widget()); }
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtEditBox(TMessageClient& Client) { return std::make_unique<TQtEditBox>(Client); }
