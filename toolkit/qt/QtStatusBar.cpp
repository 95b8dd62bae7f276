// A status bar of one panel of text.
#include <QLabel>
#include <QPainter>

#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtWidget.h"

namespace {

// One panel of text under a separating line at the top, sunken when the panel has a bevel.
class TkStatusPanel : public QLabel {
 public:
  TkStatusPanel() {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(4, 2, 4, 0);
    setAutoFillBackground(true);
  }
  void SetBevel(bool Bevel) {
    FBevel = Bevel;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* Event) override {
    QLabel::paintEvent(Event);
    QPainter painter(this);
    painter.setPen(ToQColor(clGray));
    painter.drawLine(0, 0, width() - 1, 0);
    if (!FBevel) return;
    const QRect r(0, 2, width(), height() - 2);
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.setPen(ToQColor(clWhite));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
  }

 private:
  bool FBevel = false;
};

class TQtStatusBar : public TQtWidget {
 public:
  explicit TQtStatusBar(TMessageClient& Client) : TQtWidget(Client, new TkStatusPanel()) {}
  void SetText(const std::string& Text) override { Panel()->setText(QString::fromStdString(Text)); }
  void SetColor(TColor Color) override { SetPaletteColor(*Panel(), QPalette::Window, Color); }
  void SetBevel(bool Bevel) override { Panel()->SetBevel(Bevel); }

 private:
  TkStatusPanel* Panel() const { return static_cast<TkStatusPanel*>(Widget()); }
};

}  // namespace

std::unique_ptr<TPlatformWidget> CreateQtStatusBar(TMessageClient& Client) {
  return std::make_unique<TQtStatusBar>(Client);
}
