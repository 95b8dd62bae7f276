// How a window of each style is asked of the window manager, and what frame it gets.
#pragma once

#include <QWidget>

#include "toolkit/Platform.h"

// Qt's window flags for a style.
Qt::WindowFlags QtWindowFlags(const TWindowStyle& Style);

// What the window manager is told about a window with the style's flags before it is
// shown: the window it belongs to and, for a tool window, that it wants a close box only.
void PrepareQtWindow(QWidget& Window, const TWindowStyle& Style);

// The frame around a window of the style in its normal state: as last seen on a framed
// window of the style; else as the window manager answers for Window (a made window of
// the style, not shown yet) or, without one, for a window made for the question. Each
// style is asked once.
TRect QtWindowFrame(const TWindowStyle& Style, QWidget* Window = nullptr);

// A shown window of the style in its normal state has this frame.
void SeenQtWindowFrame(const TWindowStyle& Style, const TRect& Frame);
