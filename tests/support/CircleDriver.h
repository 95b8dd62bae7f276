// Drives the highlight circles as the mouse does: onto a circle, off it to the desktop
// or into its group's popup, and out of the popup. Where the pointer stands on the
// screen decides where the mouse went, so each step puts it there first. For the tests,
// the leak driver and the memory soak, on the 1280 x 1024 test screen.
#pragma once

#include <QCursor>

#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "toolkit/Messages.h"

namespace mouse {

// To a place on the screen that no window of the program covers.
inline void MoveAway() { QCursor::setPos(2, 1020); }

// To the middle of the popup.
inline void MoveInto(const TPopupForm& Popup) {
  QCursor::setPos(Popup.Left() + Popup.Width() / 2, Popup.Top() + Popup.Height() / 2);
}

inline void Enter(TBoardHighlight* Circle) { Circle->Perform(TCMMouseEnter()); }

inline void LeaveOutside(TBoardHighlight* Circle) {
  MoveAway();
  Circle->Perform(TCMMouseLeave());
}

// Leaves the circle into its group's popup; with none on the screen, to the desktop.
inline void LeaveIntoPopup(TBoardHighlight* Circle) {
  const TPopupForm* popup = Circle->GroupPopup();
  if (popup != nullptr && popup->Visible())
    MoveInto(*popup);
  else
    MoveAway();
  Circle->Perform(TCMMouseLeave());
}

// Leaves the popup of the circle's group for the desktop.
inline void LeavePopup(TBoardHighlight* Circle) {
  MoveAway();
  if (TPopupForm* popup = Circle->GroupPopup()) popup->Perform(TCMMouseLeave());
}

}  // namespace mouse
