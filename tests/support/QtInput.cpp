/*
 * Implements the test input helpers: enter and leave events sent straight to a widget, a scoped
 * switch that hides pointer positions, and lookups of a control's accessible interface and of
 * where a windowless control's accessible rectangle should lie.
 */
#include "QtInput.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEnterEvent>

#include "toolkit/WinControl.h"
#include "toolkit/qt/QtHandles.h"
#include "toolkit/qt/QtPointer.h"

void SendEnterOrLeave(QWidget* Widget, QEvent::Type Type) {
  if (Type == QEvent::Enter) {
    // An enter event must carry a position, so (5, 5) is given as the local, window and screen
    // point alike.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(Widget, &enter);
  } else {
    // Any other type, Leave included, goes out as a plain event with no position.
    QEvent leave(Type);
    QCoreApplication::sendEvent(Widget, &leave);
  }
}

PointerPositionsUnknown::PointerPositionsUnknown() { SetPointerPositionsKnownForTesting(false); }
// The destructor sets the flag back to true whatever it was before, so nesting two of these ends
// with positions known.
PointerPositionsUnknown::~PointerPositionsUnknown() { SetPointerPositionsKnownForTesting(true); }

QAccessibleInterface* AccessibleOf(TWinControl* Control) {
  return QAccessible::queryAccessibleInterface(QtWidgetOf(Control->Handle()));
}

QRect ExpectedAccessibleRect(QAccessibleInterface* Parent, const TControl& Control) {
  // Parent's rectangle is in screen coordinates, so a control at (5, 5) on a parent at (120, 110)
  // is expected at (125, 115).
  return QRect(Parent->rect().topLeft() + QPoint(Control.Left(), Control.Top()), QSize(Control.Width(), Control.Height()));
}
