// While a window appears, the program's other windows wait with their repaints.
#pragma once

#include <QWidget>

// Holds back the repaints of every other top-level window of the program until the
// display has exposed Window (shown just now, or about to be), Window is hidden or
// destroyed, or a tenth of a second has passed; then they are painted as asked. A window
// manager that composites the screen puts a new window on it with its next frame: a
// repaint of another window that reaches it first (the circle lit by the same hover
// that opens a popup) starts a frame of its own, and the new window waits for the one
// after, up to a frame later. Nothing is held when no other window is shown.
void HoldOtherRepaintsWhileAppearing(QWidget& Window);
