// The program's accessible objects on Qt's accessibility: the widgets that controls
// paint themselves (panels, the board, a window's client area) answer with the role,
// name and children their control gives, windowless controls among those children,
// each with an interface of its own. Qt makes these interfaces only when an
// accessibility client asks for them.
#pragma once

#include "toolkit/Accessible.h"

// Lets Qt ask for the painted widgets' interfaces; Qt asks only when a client does.
void InstallQtAccessibility();
bool QtAccessibilityActive();
// Raises the events a screen reader listens for.
void QtAccessibleChanged(TAccessible& Object, const TAccessibleChange& Change);
// Drops the object's interface.
void QtAccessibleGone(TAccessible& Object);
