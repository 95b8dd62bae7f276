// What the program asks or tells an X window manager itself, on the X connection that
// Qt already has: the frame it will put around a window not shown yet, and the type of
// window a tool window is. On any other window system everything here does nothing and
// answers false.
#pragma once

#include <QWidget>

#include "toolkit/Types.h"

namespace XWindowManager {

// Whether the program runs on an X display.
bool Active();

// The frame (left, top, right, bottom widths) that the window manager will put around
// the window, which must be made and not shown yet: asked with
// _NET_REQUEST_FRAME_EXTENTS. False when the window manager does not offer the request
// or does not answer in time.
bool AskFrameExtents(QWidget& Window, TRect& Frame);

// Tells the window manager, before the window is shown, that the made tool window
// wants a close box and no minimise or maximise box, in the terms it honours.
void AskCloseBoxOnly(QWidget& Window);

}  // namespace XWindowManager
