// A drop-down list with an editable field: the user's choice comes back as
// CN_ITEMCHOSEN, the user's typing as CN_TEXTCHANGED.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "toolkit/qt/QtWidget.h"

namespace {

class TQtComboBox : public TQtWidget {
 public:
  explicit TQtComboBox(TMessageClient& Client) : TQtWidget(Client, new QComboBox()) {
    Box()->setEditable(true);
    Box()->setInsertPolicy(QComboBox::NoInsert);
    // Typing completes nothing: the field holds exactly what the user typed.
    Box()->setCompleter(nullptr);
    // Both signals come from the user only: choosing an entry, and editing the field.
    QObject::connect(Box(), &QComboBox::activated, this, [this](int Index) { Deliver(TCNItemChosen(Index)); });
    QObject::connect(Box()->lineEdit(), &QLineEdit::textEdited, this,
                     [this](const QString& Text) { Deliver(TCNTextChanged(Text.toStdString())); });
  }

  ~TQtComboBox() override { delete FNameLabel.data(); }

  void SetItems(const std::vector<std::string>& Items) override {
    const QSignalBlocker block(Box());
    Box()->clear();
    for (const std::string& item : Items) Box()->addItem(QString::fromStdString(item));
  }

  void SetSelection(int ItemIndex, const std::string& Text) override {
    const QSignalBlocker block(Box());
    QLineEdit* field = Box()->lineEdit();
    const QString before = field->text();
    const int cursor = field->cursorPosition();
    const QString text = QString::fromStdString(Text);
    if (Box()->currentIndex() != ItemIndex) Box()->setCurrentIndex(ItemIndex);
    // Selecting rewrites the field (empty for no entry, the entry's spelling for text
    // that differs in case); the field shows the control's text, and the user's typing
    // keeps its cursor.
    if (field->text() != text) {
      field->setText(text);
      if (text == before) field->setCursorPosition(cursor);
    }
  }

  void SetDropDownCount(int Count) override { Box()->setMaxVisibleItems(std::max(1, Count)); }

  // On Linux a screen reader reads a list as the label tied to it and its current
  // entry; the list's own name is its entry. The name goes to a hidden label tied to
  // the list, which stays beside it.
  void SetAccessibleText(const std::string& Name, const std::string& Description) override {
    TQtWidget::SetAccessibleText(Name, Description);
    if (FNameLabel == nullptr) {
      FNameLabel = new QLabel(Box()->parentWidget());
      FNameLabel->hide();
      FNameLabel->setBuddy(Box());
    }
    FNameLabel->setText(QString::fromStdString(Name));
  }
  void SetParent(TPlatformWidget* Parent) override {
    TQtWidget::SetParent(Parent);
    if (FNameLabel != nullptr) FNameLabel->setParent(Box()->parentWidget());
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(Widget()); }
  // A child of the list's parent, which may free it first.
  QPointer<QLabel> FNameLabel;
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtComboBox(TMessageClient& Client) {
  return std::make_unique<TQtComboBox>(Client);
}
