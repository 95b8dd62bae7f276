// The reference for the start-up figures: a bare Qt Widgets program that does the
// least a window like ours must do. One maximised window with a File and a Help menu
// shows the card picture, then the program reports its time and memory and ends. On a
// scaled display it shows the picture drawn for the scale (the "@2x" file at 200 %), as
// the program must: drawings there are never enlarged pixel by pixel.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

#include "StartupProbe.h"

namespace {
// Paints the picture centred on white.
class CardView : public QWidget {
 public:
  explicit CardView(QImage Card) : FCard(std::move(Card)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QSize size = FCard.deviceIndependentSize().toSize();
    p.drawImage((width() - size.width()) / 2, (height() - size.height()) / 2, FCard);
  }

 private:
  QImage FCard;
};

// The card picture for a display of Scale device pixels a pixel: the file drawn for
// that scale where there is one ("card@2x.bmp" from 200 %), else the plain one; a
// generated one of the same size when the file cannot be read.
QImage LoadCard(qreal Scale) {
  const int times = Scale >= 3 ? 3 : Scale >= 2 ? 2 : 1;
  QString path = QStringLiteral(SRX_CARD_BMP);
  if (times > 1) path.replace(QStringLiteral(".bmp"), QStringLiteral("@%1x.bmp").arg(times));
  QImage card(path);
  const QSize size(600 * times, 362 * times);
  if (card.isNull() || card.size() != size) {
    card = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < card.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(card.scanLine(y));
      for (int x = 0; x < card.width(); ++x) row[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
  }
  card.setDevicePixelRatio(times);
  return card;
}
}  // namespace

int main(int argc, char** argv) {
  const bench::Clock::time_point start = bench::Clock::now();
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Setup"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Exit"), &app, &QCoreApplication::quit);
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("H&ow to use this program"));
  auto* view = new CardView(LoadCard(window.devicePixelRatio()));
  window.setCentralWidget(view);
  bench::FirstPaintWatch watch("baseline", start, &window, view);
  window.showMaximized();
  return app.exec();
}
