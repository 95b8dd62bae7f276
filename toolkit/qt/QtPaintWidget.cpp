// The widget of controls that paint themselves (panels, the board image, form client
// areas): each damaged rectangle becomes a WM_PAINT, each mouse event a mouse message.
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <optional>

#include "toolkit/qt/QtGeometry.h"
#include "toolkit/qt/QtSurface.h"
#include "toolkit/qt/QtWidget.h"

namespace {

class TkPaintWidget : public QWidget {
 public:
  TkPaintWidget() {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetLink(const TQtLink* Link) { FLink = Link; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override { DeliverMouse(WM_MOUSEMOVE, *Event); }
  void mousePressEvent(QMouseEvent* Event) override { DeliverButton(WM_LBUTTONDOWN, *Event); }
  void mouseReleaseEvent(QMouseEvent* Event) override { DeliverButton(WM_LBUTTONUP, *Event); }

 private:
  void DeliverMouse(std::uint32_t Msg, const QMouseEvent& Event) {
    const QPoint pos = Event.position().toPoint();
    FLink->Deliver(TWMMouse(Msg, pos.x(), pos.y()));
  }
  // The right and middle buttons do nothing; every other button acts as the left one.
  void DeliverButton(std::uint32_t Msg, const QMouseEvent& Event) {
    if (Event.button() != Qt::RightButton && Event.button() != Qt::MiddleButton) DeliverMouse(Msg, Event);
  }

  const TQtLink* FLink = nullptr;
};

void TkPaintWidget::paintEvent(QPaintEvent* Event) {
  // The damaged area is painted rectangle by rectangle (Qt leaves out the opaque
  // children), straight into the window's backing store when possible, as Qt's own
  // widgets draw. The redirection runs from the widget to the backing store: its
  // negation is where the widget's (0, 0) lies there.
  QPoint redirection;
  QPaintDevice* device = redirected(&redirection);
  TSurface direct;
  if (device != nullptr && device->devType() == QInternal::Image) direct = SurfaceOf(*static_cast<QImage*>(device));
  // Otherwise (a grab into a pixmap, a scaled display) each rectangle goes through a
  // scratch image of its own size, copied in one block; nothing of it is kept between
  // paints. The painter is clipped to that one rectangle so that Qt copies the block
  // straight: a clip of several rectangles would send it through a general path that
  // starts a pool of threads.
  std::optional<QPainter> painter;
  if (direct.Empty()) painter.emplace(this);
  for (const QRect& r : Event->region()) {
    if (r.isEmpty()) continue;
    const TRect damaged = FromQRect(r);
    if (!direct.Empty()) {
      FLink->Deliver(TWMPaint(direct, damaged, TPoint{-redirection.x(), -redirection.y()}));
      continue;
    }
    QImage scratch(r.size(), QImage::Format_RGB32);
    const TSurface surface = SurfaceOf(scratch);
    FLink->Deliver(TWMPaint(surface, damaged, TPoint{-r.left(), -r.top()}));
    painter->setClipRect(r);
    painter->drawImage(r.topLeft(), scratch);
  }
}

}  // namespace

bool IsQtPaintWidget(const QObject* Object) { return dynamic_cast<const TkPaintWidget*>(Object) != nullptr; }

std::unique_ptr<TPlatformWidget> CreateQtPaintWidget(TMessageClient& Client) {
  auto* widget = new TkPaintWidget();
  auto adapter = std::make_unique<TQtWidget>(Client, widget);
  widget->SetLink(adapter.get());
  return adapter;
}
