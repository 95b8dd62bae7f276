// The widget of controls that paint themselves (panels, the board image, form client
// areas): each damaged rectangle becomes a WM_PAINT, each mouse event a mouse message.
// A small control keeps a picture of what it painted, so that a window shown again
// copies it instead of drawing it anew.
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <optional>

#include "toolkit/SurfacePixels.h"
#include "toolkit/qt/QtGeometry.h"
#include "toolkit/qt/QtSurface.h"
#include "toolkit/qt/QtWidget.h"

namespace {

// A control's last picture costs its size in memory; larger controls paint straight
// into the window each time.
constexpr int kMaxPicturePixels = 96 * 1024;

class TkPaintWidget : public QWidget {
 public:
  TkPaintWidget() {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetLink(const TQtLink* Link) { FLink = Link; }
  // The control's drawing of Area has changed: its kept picture there is out of date.
  void Stale(const QRect& Area) { FStale += Area; }
  void AllStale() { FStale = QRegion(rect()); }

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
  bool KeepsPicture() const { return width() * height() <= kMaxPicturePixels; }
  void PaintFromPicture(const QRegion& Region);
  void PaintStraight(const QRegion& Region);
  // The window's backing store while it is painted and Origin, where the widget's
  // (0, 0) lies on it; empty when the paint goes elsewhere (a grab, a scaled display).
  TSurface BackingStore(QPoint& Origin) const;

  const TQtLink* FLink = nullptr;
  // What the control last painted, for repaints it did not ask for (its window shown
  // again, uncovered): those copy the picture instead of running the control's paint.
  QImage FPicture;
  QRegion FStale;
};

void TkPaintWidget::paintEvent(QPaintEvent* Event) {
  if (KeepsPicture()) {
    PaintFromPicture(Event->region());
  } else {
    FPicture = QImage();
    PaintStraight(Event->region());
  }
}

TSurface TkPaintWidget::BackingStore(QPoint& Origin) const {
  // The redirection runs from the widget to the backing store: its negation is where
  // the widget's (0, 0) lies there.
  QPoint redirection;
  QPaintDevice* device = redirected(&redirection);
  Origin = -redirection;
  if (device == nullptr || device->devType() != QInternal::Image) return TSurface{};
  return SurfaceOf(*static_cast<QImage*>(device));
}

void TkPaintWidget::PaintFromPicture(const QRegion& Region) {
  if (FPicture.size() != size()) {
    FPicture = QImage(size(), QImage::Format_RGB32);
    AllStale();
  }
  // Only the parts out of date are painted again, each rectangle on its own.
  const QRegion outOfDate = Region & FStale;
  FStale -= outOfDate;
  const TSurface picture = SurfaceOf(FPicture);
  for (const QRect& r : outOfDate) FLink->Deliver(TWMPaint(picture, FromQRect(r), TPoint{0, 0}));
  // Straight into the window's backing store when possible, else through Qt.
  QPoint origin;
  const TSurface direct = BackingStore(origin);
  if (!direct.Empty()) {
    for (const QRect& r : Region) {
      const TRect target = OffsetRect(FromQRect(r), TPoint{origin.x(), origin.y()});
      surface::Copy(direct, target, picture, FromQRect(r), target);
    }
    return;
  }
  QPainter painter(this);
  for (const QRect& r : Region) {
    painter.setClipRect(r);
    painter.drawImage(r.topLeft(), FPicture, r);
  }
}

void TkPaintWidget::PaintStraight(const QRegion& Region) {
  // The damaged area is painted rectangle by rectangle (Qt leaves out the opaque
  // children), straight into the window's backing store when possible, as Qt's own
  // widgets draw.
  QPoint origin;
  const TSurface direct = BackingStore(origin);
  // Otherwise (a grab into a pixmap, a scaled display) each rectangle goes through a
  // scratch image of its own size, copied in one block; nothing of it is kept between
  // paints. The painter is clipped to that one rectangle so that Qt copies the block
  // straight: a clip of several rectangles would send it through a general path that
  // starts a pool of threads.
  std::optional<QPainter> painter;
  if (direct.Empty()) painter.emplace(this);
  for (const QRect& r : Region) {
    if (r.isEmpty()) continue;
    const TRect damaged = FromQRect(r);
    if (!direct.Empty()) {
      FLink->Deliver(TWMPaint(direct, damaged, TPoint{origin.x(), origin.y()}));
      continue;
    }
    QImage scratch(r.size(), QImage::Format_RGB32);
    const TSurface surface = SurfaceOf(scratch);
    FLink->Deliver(TWMPaint(surface, damaged, TPoint{-r.left(), -r.top()}));
    painter->setClipRect(r);
    painter->drawImage(r.topLeft(), scratch);
  }
}

// The control's link: what the control asks to have painted again is out of date in
// its picture.
class TQtPaintWidget : public TQtWidget {
 public:
  TQtPaintWidget(TMessageClient& Client, TkPaintWidget* Widget) : TQtWidget(Client, Widget) {
    Widget->SetLink(this);
  }
  void Invalidate() override {
    Paint()->AllStale();
    TQtWidget::Invalidate();
  }
  void InvalidateRect(const TRect& R) override {
    Paint()->Stale(ToQRect(R));
    TQtWidget::InvalidateRect(R);
  }
  void Repaint() override {
    Paint()->AllStale();
    TQtWidget::Repaint();
  }

 private:
  TkPaintWidget* Paint() const { return static_cast<TkPaintWidget*>(Widget()); }
};

}  // namespace

bool IsQtPaintWidget(const QObject* Object) { return dynamic_cast<const TkPaintWidget*>(Object) != nullptr; }

std::unique_ptr<TPlatformWidget> CreateQtPaintWidget(TMessageClient& Client) {
  return std::make_unique<TQtPaintWidget>(Client, new TkPaintWidget());
}
