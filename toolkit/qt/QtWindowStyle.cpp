#include "toolkit/qt/QtWindowStyle.h"

#include <QWindow>
#include <map>
#include <memory>
#include <tuple>

#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/XWindowManager.h"

namespace {

// What decides a frame: the kind, whether it stays on top, whether it belongs to another window.
using TStyleKey = std::tuple<TWindowKind, bool, bool>;

TStyleKey KeyOf(const TWindowStyle& Style) { return {Style.Kind, Style.StayOnTop, Style.Owner != nullptr}; }

std::map<TStyleKey, TRect>& KnownFrames() {
  static std::map<TStyleKey, TRect> frames;
  return frames;
}

TRect AskFrame(QWidget& Window) {
  TRect frame;
  if (XWindowManager::Active()) {
    XWindowManager::AskFrameExtents(Window, frame);
    return frame;
  }
  // Other window systems know the frame of a made window themselves, when they know it.
  Window.winId();
  const QMargins m = Window.windowHandle()->frameMargins();
  return Rect(m.left(), m.top(), m.right(), m.bottom());
}

}  // namespace

Qt::WindowFlags QtWindowFlags(const TWindowStyle& Style) {
  // A caption and a close box, and for a normal window minimise and maximise boxes. A
  // window that belongs to another is a dialog to the window system, which is what
  // makes it stay with its owner.
  const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  Qt::WindowFlags flags = Qt::Window;
  switch (Style.Kind) {
    case TWindowKind::Tool: flags = Qt::Tool | caption; break;
    case TWindowKind::Dialog: flags = Qt::Dialog | caption; break;
    case TWindowKind::Normal:
      if (Style.Owner != nullptr) flags = Qt::Dialog | caption | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
      break;
  }
  if (Style.StayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

void PrepareQtWindow(QWidget& Window, const TWindowStyle& Style) {
  Window.winId();
  QWidget* owner = QtWindowOf(Style.Owner);
  if (owner != nullptr) {
    owner->winId();
    Window.windowHandle()->setTransientParent(owner->windowHandle());
  }
  if (Style.Kind == TWindowKind::Tool) XWindowManager::AskCloseBoxOnly(Window);
}

TRect QtWindowFrame(const TWindowStyle& Style, QWidget* Window) {
  const TStyleKey key = KeyOf(Style);
  const auto it = KnownFrames().find(key);
  if (it != KnownFrames().end()) return it->second;
  TRect frame;
  if (Window != nullptr) {
    PrepareQtWindow(*Window, Style);
    frame = AskFrame(*Window);
  } else {
    const auto probe = std::make_unique<QWidget>(nullptr, QtWindowFlags(Style));
    PrepareQtWindow(*probe, Style);
    frame = AskFrame(*probe);
  }
  KnownFrames()[key] = frame;
  return frame;
}

void SeenQtWindowFrame(const TWindowStyle& Style, const TRect& Frame) { KnownFrames()[KeyOf(Style)] = Frame; }
