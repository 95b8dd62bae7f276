#include "toolkit/qt/QtScaleChange.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWindow>
#include <cmath>

namespace {

// Watches the resize events of one window: one that comes with a change of scale and
// leaves the device size as it was is answered by resizing the window to its size in
// logical pixels, and goes no further, so that neither Qt's layout nor the program's
// controls see the window shrink or grow on the way.
class TScaleKeeper : public QObject {
 public:
  explicit TScaleKeeper(QWindow& Window)
      : QObject(&Window), FWindow(Window), FScale(Window.devicePixelRatio()), FSize(Window.size()) {
    Window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched != &FWindow || Event->type() != QEvent::Resize) return false;
    const QSize size = static_cast<QResizeEvent*>(Event)->size();
    const qreal scale = FWindow.devicePixelRatio();
    if (scale != FScale && SameDeviceSize(size, scale)) {
      FScale = scale;
      FWindow.resize(FSize);
      return true;
    }
    FScale = scale;
    FSize = size;
    return false;
  }

 private:
  // Whether Size at Scale takes the device pixels that the last size took at the last
  // scale, within the rounding of each.
  bool SameDeviceSize(const QSize& Size, qreal Scale) const {
    auto near = [](double A, double B) { return std::fabs(A - B) < 1.0; };
    return near(Size.width() * Scale, FSize.width() * FScale) && near(Size.height() * Scale, FSize.height() * FScale);
  }

  QWindow& FWindow;
  qreal FScale;
  QSize FSize;
};

}  // namespace

void KeepSizeAcrossScales(QWidget& Window) {
  Window.winId();
  QWindow* handle = Window.windowHandle();
  if (handle == nullptr || handle->findChild<TScaleKeeper*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) return;
  new TScaleKeeper(*handle);
}
