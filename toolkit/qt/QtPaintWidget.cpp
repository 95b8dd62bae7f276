// The widget of controls that paint themselves (panels, the board image, form client
// areas): each damaged rectangle becomes a WM_PAINT, each mouse event a mouse message.
// A small control keeps a picture of what it painted, so that a window shown again
// copies it instead of drawing it anew.
//
// Controls paint device pixels: on a display at 150 % the window's backing store holds
// 1.5 device pixels for each logical one, and a WM_PAINT carries the map from the
// control's logical pixels to the surface's. The map counts from the window, so that a
// control and the widgets inside it round their edges alike.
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
  // The window's backing store while it is painted, with the map of this widget's
  // logical pixels onto it; empty when the paint goes elsewhere (a grab).
  TSurface BackingStore(TDeviceMap& Map) const;
  // The map of this widget's logical pixels onto the device pixels of its window.
  TDeviceMap WindowMap() const;

  const TQtLink* FLink = nullptr;
  // What the control last painted, for repaints it did not ask for (its window shown
  // again, uncovered): those copy the picture instead of running the control's paint.
  // The picture holds the widget's device pixels in its window, as FPictureMap maps them.
  QImage FPicture;
  TDeviceMap FPictureMap;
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

TDeviceMap TkPaintWidget::WindowMap() const {
  const QPoint offset = mapTo(window(), QPoint(0, 0));
  return TDeviceMap{TPoint{}, TPoint{offset.x(), offset.y()}, devicePixelRatioF()};
}

TSurface TkPaintWidget::BackingStore(TDeviceMap& Map) const {
  // The redirection runs from the widget to the backing store, in logical pixels: its
  // negation is where the widget's (0, 0) lies there.
  QPoint redirection;
  QPaintDevice* device = redirected(&redirection);
  if (device == nullptr || device->devType() != QInternal::Image) return TSurface{};
  Map = TDeviceMap{TPoint{}, TPoint{-redirection.x(), -redirection.y()}, devicePixelRatioF()};
  return SurfaceOf(*static_cast<QImage*>(device));
}

void TkPaintWidget::PaintFromPicture(const QRegion& Region) {
  TDeviceMap direct;
  const TSurface store = BackingStore(direct);
  const TDeviceMap window = store.Empty() ? WindowMap() : direct;
  // The picture starts at the widget's first device pixel; it is drawn again whole when
  // the scale, or the widget's place in the rounding of its window, has changed.
  const TRect area = window.Map(FromQRect(rect()));
  const TDeviceMap pictureMap{TPoint{-area.Left, -area.Top}, window.Offset, window.Scale};
  if (FPicture.size() != QSize(area.Width(), area.Height()) || !SameRounding(pictureMap, FPictureMap)) {
    FPicture = QImage(area.Width(), area.Height(), QImage::Format_RGB32);
    AllStale();
  }
  FPictureMap = pictureMap;
  // Only the parts out of date are painted again, each rectangle on its own.
  const QRegion outOfDate = Region & FStale;
  FStale -= outOfDate;
  const TSurface picture = SurfaceOf(FPicture);
  for (const QRect& r : outOfDate) FLink->Deliver(TWMPaint(picture, FromQRect(r), pictureMap));
  // Straight into the window's backing store when possible, else through Qt.
  if (!store.Empty()) {
    for (const QRect& r : Region) {
      const TRect target = direct.Map(FromQRect(r));
      surface::Copy(store, target, picture, pictureMap.Map(FromQRect(r)), target);
    }
    return;
  }
  QPainter painter(this);
  for (const QRect& r : Region) {
    painter.setClipRect(r);
    painter.drawImage(QRectF(r), FPicture, QRectF(ToQRect(pictureMap.Map(FromQRect(r)))));
  }
}

void TkPaintWidget::PaintStraight(const QRegion& Region) {
  // The damaged area is painted rectangle by rectangle (Qt leaves out the opaque
  // children), straight into the window's backing store when possible, as Qt's own
  // widgets draw.
  TDeviceMap direct;
  const TSurface store = BackingStore(direct);
  // Otherwise (a grab into a pixmap) each rectangle goes through a scratch image of its
  // device size, copied in one block; nothing of it is kept between paints. The painter
  // is clipped to that one rectangle so that Qt copies the block straight: a clip of
  // several rectangles would send it through a general path that starts a pool of threads.
  std::optional<QPainter> painter;
  if (store.Empty()) painter.emplace(this);
  const TDeviceMap window = store.Empty() ? WindowMap() : direct;
  for (const QRect& r : Region) {
    if (r.isEmpty()) continue;
    const TRect damaged = FromQRect(r);
    if (!store.Empty()) {
      FLink->Deliver(TWMPaint(store, damaged, direct));
      continue;
    }
    const TRect area = window.Map(damaged);
    QImage scratch(area.Width(), area.Height(), QImage::Format_RGB32);
    const TSurface surface = SurfaceOf(scratch);
    FLink->Deliver(TWMPaint(surface, damaged, TDeviceMap{TPoint{-area.Left, -area.Top}, window.Offset, window.Scale}));
    painter->setClipRect(r);
    painter->drawImage(QRectF(r), scratch);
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
