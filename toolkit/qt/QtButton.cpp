// A push button: its click becomes CN_CLICKED.
#include <QKeyEvent>
#include <QPushButton>

#include "toolkit/qt/KeyChars.h"
#include "toolkit/qt/QtWidget.h"

namespace {

// Answers Enter itself while it has the focus, whether or not it is the form's default
// button; Esc goes on to the form, whose cancel button answers it.
class TkPushButton : public QPushButton {
 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    if (IsPlainEnter(*Event)) {
      Event->accept();
      click();
      return;
    }
    QPushButton::keyPressEvent(Event);
  }
};

class TQtButton : public TQtWidget {
 public:
  explicit TQtButton(TMessageClient& Client) : TQtWidget(Client, new TkPushButton()) {
    // The form answers Enter and Esc (CM_DIALOGKEY); Qt's own default-button handling,
    // meant for dialogs, must not compete with it.
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, this, [this] { Deliver(TMessage(CN_CLICKED)); });
  }
  void SetText(const std::string& Text) override { Button()->setText(QString::fromStdString(Text)); }
  void SetDefault(bool Default) override { Button()->setDefault(Default); }

 private:
  QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtButton(TMessageClient& Client) { return std::make_unique<TQtButton>(Client); }
