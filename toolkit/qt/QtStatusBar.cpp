// A status bar of one panel of text.
#include <QLabel>
#include <QPainter>

#include "toolkit/DeviceMap.h"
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
    // The lines are drawn in device pixels, each a whole number of them wide.
    const double scale = devicePixelRatioF();
    const int t = LineWidth(scale);
    const int w = ScaleEdge(width(), scale);
    const int h = ScaleEdge(height(), scale);
    QPainter painter(this);
    painter.scale(1 / scale, 1 / scale);
    const QColor gray = ToQColor(clGray);
    painter.fillRect(QRect(0, 0, w, t), gray);
    if (!FBevel) return;
    const int top = ScaleEdge(2, scale);
    painter.fillRect(QRect(0, top, w, t), gray);
    painter.fillRect(QRect(0, top, t, h - top), gray);
    const QColor white = ToQColor(clWhite);
    painter.fillRect(QRect(0, h - t, w, t), white);
    painter.fillRect(QRect(w - t, top, t, h - top), white);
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
