/*
 * Adapts one owned QWidget to the toolkit's platform widget. Each setter forwards straight to the
 * QWidget, and parents and siblings are resolved through QtWidgetOf. An event filter installed in
 * the constructor turns the widget's enter, leave and resize events into messages for the control.
 * A leave may be held back one turn of the event loop so that a quick re-entry cancels it.
 */
#include "toolkit/qt/QtWidget.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>

#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtGeometry.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/QtPointer.h"

// The filter is installed on this adapter, so eventFilter sees the widget's events before the
// widget handles them.
TQtWidget::TQtWidget(TMessageClient& Client, QWidget* Widget) : TQtLink(Client), FWidget(Widget) {
  Attach(*Widget);
  Widget->installEventFilter(this);
}

// If a Qt parent already freed the widget, the QPointer reads null and the delete does nothing.
TQtWidget::~TQtWidget() { delete FWidget.data(); }

// Null for a null widget or one that is not a Qt adapter; SetParent and StackUnder treat that as
// no widget.
QWidget* QtWidgetOf(TPlatformWidget* Widget) {
  auto* adapter = dynamic_cast<TQtWidget*>(Widget);
  return adapter != nullptr ? adapter->Widget() : nullptr;
}

void TQtWidget::SetParent(TPlatformWidget* Parent) {
  QWidget* parent = QtWidgetOf(Parent);
  if (parent == nullptr) FWidget->hide();
  FWidget->setParent(parent);
}

void TQtWidget::SetBounds(const TRect& Bounds) { FWidget->setGeometry(ToQRect(Bounds)); }

void TQtWidget::SetVisible(bool Visible) { FWidget->setVisible(Visible); }

bool TQtWidget::IsShowing() const { return FWidget->isVisible(); }

void TQtWidget::StackUnder(TPlatformWidget& Sibling) {
  if (QWidget* sibling = QtWidgetOf(&Sibling)) FWidget->stackUnder(sibling);
}

void TQtWidget::Raise() { FWidget->raise(); }

void TQtWidget::SetEnabled(bool Enabled) { FWidget->setEnabled(Enabled); }

void TQtWidget::SetFont(const TFont& Font) { FWidget->setFont(ToQFont(Font)); }

// Only crHandPoint has a Qt shape of its own; every other cursor shows the arrow.
void TQtWidget::SetCursor(TCursor Cursor) {
  FWidget->setCursor(Cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TQtWidget::SetTabStop(bool TabStop) { FWidget->setFocusPolicy(TabStop ? Qt::StrongFocus : Qt::NoFocus); }

void TQtWidget::SetFocus() { FWidget->setFocus(Qt::OtherFocusReason); }

void TQtWidget::Invalidate() { FWidget->update(); }

void TQtWidget::InvalidateRect(const TRect& R) { FWidget->update(ToQRect(R)); }

void TQtWidget::Repaint() { FWidget->repaint(); }

void TQtWidget::SetAccessibleText(const std::string& Name, const std::string& Description) {
  FWidget->setAccessibleName(QString::fromStdString(Name));
  FWidget->setAccessibleDescription(QString::fromStdString(Description));
}

TPoint TQtWidget::ScreenOrigin() const {
  const QPoint origin = FWidget->mapToGlobal(QPoint(0, 0));
  return TPoint{origin.x(), origin.y()};
}

bool TQtWidget::eventFilter(QObject* Watched, QEvent* Event) {
  // Returning false everywhere lets the widget still receive every event it is sent.
  if (Watched != FWidget) return false;
  switch (Event->type()) {
    case QEvent::Enter:
      // Back before its leaving was reported: the control never knew it had gone.
      if (FLeavePending)
        FLeavePending = false;
      else
        Deliver(TCMMouseEnter());
      break;
    case QEvent::Leave:
      if (PointerPositionsKnown()) {
        Deliver(TMessage(WM_MOUSELEAVE));
        break;
      }
      // Without positions, the leave rules ask which window the pointer went into, and
      // the window system reports the pointer's entering that window after this leave:
      // the leave is reported once Qt has handled what came with it.
      FLeavePending = true;
      // Leave sets the flag and queues this call. If an Enter arrives first, it clears the flag
      // and sends no mouse-enter, and this call then returns without a leave. With this adapter as
      // context, the call is dropped if the adapter is freed first.
      QTimer::singleShot(0, this, [this] {
        if (!FLeavePending) return;
        FLeavePending = false;
        Deliver(TMessage(WM_MOUSELEAVE));
      });
      break;
    case QEvent::Resize: {
      const QSize size = static_cast<QResizeEvent*>(Event)->size();
      Deliver(TWMSize(size.width(), size.height()));
      break;
    }
    default: break;
  }
  return false;
}
