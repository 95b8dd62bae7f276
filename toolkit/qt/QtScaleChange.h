// A window that goes to a screen of another scale keeps its size in logical pixels.
#pragma once

#include <QWidget>

// From now on, when Window is moved to a screen of another scale, it keeps its size in
// logical pixels and only its device size changes. On X, Qt keeps the device size of a
// window that the user or the window manager moved, so its logical size, and with it the
// layout of its controls, would shrink or grow by the ratio of the scales. Window is a
// top-level widget; its native window is made here if need be.
void KeepSizeAcrossScales(QWidget& Window);
