// What tests send to and read from the Qt widgets behind controls: the pointer's
// entering and leaving, a window system without pointer positions, and a control's
// accessible interface.
#pragma once

#include <QAccessibleInterface>
#include <QEvent>
#include <QRect>
#include <QWidget>

class TControl;
class TWinControl;

// Delivers the pointer's entering (QEvent::Enter) or leaving (QEvent::Leave) to Widget,
// as the window system reports it.
void SendEnterOrLeave(QWidget* Widget, QEvent::Type Type);

// For as long as it lives, the program runs as on a window system that gives no
// pointer positions on the screen.
class PointerPositionsUnknown {
 public:
  PointerPositionsUnknown();
  ~PointerPositionsUnknown();
  PointerPositionsUnknown(const PointerPositionsUnknown&) = delete;
  PointerPositionsUnknown& operator=(const PointerPositionsUnknown&) = delete;
};

// The accessible interface a screen reader gets for the control's widget.
QAccessibleInterface* AccessibleOf(TWinControl* Control);
// Where the accessible object of a windowless control on Parent's widget should lie.
QRect ExpectedAccessibleRect(QAccessibleInterface* Parent, const TControl& Control);
