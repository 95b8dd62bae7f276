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

// Tests make the window system answer frame questions late.
bool gAnswersLateForTesting = false;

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

bool QtWindowHoldsItsSize(const TWindowStyle& Style) {
  return Style.Kind == TWindowKind::Tool && XWindowManager::MaximiseGoesWithResize();
}

TRect QtWindowFrame(const TWindowStyle& Style) {
  const TStyleKey key = KeyOf(Style);
  const auto it = KnownFrames().find(key);
  if (it != KnownFrames().end()) return it->second;
  // Asked of a window made for the question: a window made before it is placed would
  // be placed by its client area, not by its frame.
  const auto probe = std::make_unique<QWidget>(nullptr, QtWindowFlags(Style));
  PrepareQtWindow(*probe, Style);
  const TRect frame = AskFrame(*probe);
  KnownFrames()[key] = frame;
  return frame;
}

bool QtWindowFrameKnown(const TWindowStyle& Style, TRect& Frame) {
  // An X window manager answers a frame question for a made window, and takes its time
  // while it is busy (as when the program's first window is being mapped); other window
  // systems know a frame at once, when they know it.
  const bool known = KnownFrames().count(KeyOf(Style)) != 0;
  if (!known && (gAnswersLateForTesting || XWindowManager::Active())) return false;
  Frame = QtWindowFrame(Style);
  return true;
}

void SeenQtWindowFrame(const TWindowStyle& Style, const TRect& Frame) { KnownFrames()[KeyOf(Style)] = Frame; }

void SetFrameAnswersLateForTesting(bool Late) {
  gAnswersLateForTesting = Late;
  KnownFrames().clear();
}
