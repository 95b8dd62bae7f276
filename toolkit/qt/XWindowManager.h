// What the program asks or tells an X window manager itself, on the X connection that
// Qt already has: the frame it will put around a window not shown yet, the type of
// window a tool window is, and whether it ties maximise to resizing. On any other
// window system everything here does nothing and answers false.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>
#include <memory>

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

// Whether the window manager offers maximise on every window whose size the user may
// change: there a tool window keeps the size the program gives it, so that it offers a
// close box only.
bool MaximiseGoesWithResize();

// Calls Changed, from the message loop, with each of the program's windows whose frame
// the window manager changes (maximising a shown window, for one) once Qt has taken the
// change in: Qt reads the new frame when asked but tells nothing of it. Watches as long
// as the returned object lives; nothing on any other window system.
std::unique_ptr<QAbstractNativeEventFilter> WatchFrames(std::function<void(QWidget& Window)> Changed);

}  // namespace XWindowManager
