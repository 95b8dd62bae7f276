#include "toolkit/qt/QtRepaintHold.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// The longest a repaint waits for a window that does not appear.
constexpr int kLongestHoldMs = 100;

// The windows appearing and the windows whose repaints wait for them. It watches the
// application's events only while it holds something back.
class TRepaintHold : public QObject {
 public:
  explicit TRepaintHold(QObject* Parent) : QObject(Parent) {
    FLimit.setSingleShot(true);
    FLimit.setInterval(kLongestHoldMs);
    connect(&FLimit, &QTimer::timeout, this, &TRepaintHold::Release);
  }

  void Add(QWidget& Window) {
    if (!IsAppearing(&Window)) FAppearing.push_back(&Window);
    qApp->installEventFilter(this);  // installed once, however often asked
    FLimit.start();
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::UpdateRequest: {
        if (!Watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(Watched);
        if (!widget->isWindow() || IsAppearing(widget)) return false;
        // Its region stays marked for painting; the request comes again on release.
        if (std::find(FHeld.begin(), FHeld.end(), widget) == FHeld.end()) FHeld.push_back(widget);
        return true;
      }
      case QEvent::Expose:
        if (Watched->isWindowType() && static_cast<QWindow*>(Watched)->isExposed())
          Drop([Watched](QWidget* w) { return w->windowHandle() == Watched; });
        return false;
      case QEvent::Hide:
        Drop([Watched](QWidget* w) { return w == Watched; });
        return false;
      default: return false;
    }
  }

 private:
  bool IsAppearing(const QWidget* Widget) const {
    return std::find(FAppearing.begin(), FAppearing.end(), Widget) != FAppearing.end();
  }

  // Forgets the appearing windows that Done picks, and those destroyed; once none is
  // left, the held repaints go ahead.
  template <typename Pick>
  void Drop(Pick Done) {
    const size_t before = FAppearing.size();
    FAppearing.erase(std::remove_if(FAppearing.begin(), FAppearing.end(),
                                    [&Done](const QPointer<QWidget>& w) { return w.isNull() || Done(w.data()); }),
                     FAppearing.end());
    // Released after the event at hand has been handled: the exposure paints and sends
    // the window that appeared first.
    if (FAppearing.empty() && before != 0) QTimer::singleShot(0, this, &TRepaintHold::Release);
  }

  void Release() {
    if (!FAppearing.empty() && FLimit.isActive()) return;  // another window began to appear meanwhile
    FLimit.stop();
    qApp->removeEventFilter(this);
    FAppearing.clear();
    for (const QPointer<QWidget>& w : FHeld)
      if (!w.isNull()) QCoreApplication::postEvent(w.data(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    FHeld.clear();
  }

  std::vector<QPointer<QWidget>> FAppearing;
  std::vector<QPointer<QWidget>> FHeld;
  QTimer FLimit;
};

TRepaintHold& Hold() {
  static QPointer<TRepaintHold> hold;
  if (hold.isNull()) hold = new TRepaintHold(qApp);  // freed with the application
  return *hold;
}

}  // namespace

void HoldOtherRepaintsWhileAppearing(QWidget& Window) {
  // With no other window on the screen (the first window of the program) there is
  // nothing to hold, and the start-up pays nothing for it.
  const QWidgetList windows = QApplication::topLevelWidgets();
  const bool othersShown =
      std::any_of(windows.begin(), windows.end(), [&Window](QWidget* w) { return w != &Window && w->isVisible(); });
  if (othersShown) Hold().Add(Window);
}
