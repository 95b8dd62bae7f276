// How a window of each style is asked of the window manager, and what frame it gets.
#pragma once

#include <QWidget>

#include "toolkit/Platform.h"

// Qt's window flags for a style.
Qt::WindowFlags QtWindowFlags(const TWindowStyle& Style);

// What the window manager is told about a window with the style's flags before it is
// shown: the window it belongs to and, for a tool window, that it wants a close box only.
void PrepareQtWindow(QWidget& Window, const TWindowStyle& Style);

// Whether a window of the style keeps the size the program gives it: a tool window where
// the window manager offers maximise on every window the user may resize, so that it
// offers a close box only.
bool QtWindowHoldsItsSize(const TWindowStyle& Style);

// The frame around a window of the style in its normal state: as last seen on a framed
// window of the style, else as the window manager answers for a window made for the
// question (waiting for the answer). Each style is asked once.
TRect QtWindowFrame(const TWindowStyle& Style);

// The frame around a window of the style in its normal state, as QtWindowFrame gives
// it, when it is known without asking the window manager and waiting for its answer.
bool QtWindowFrameKnown(const TWindowStyle& Style, TRect& Frame);

// A shown window of the style in its normal state has this frame.
void SeenQtWindowFrame(const TWindowStyle& Style, const TRect& Frame);

// Tests make every frame unknown until a window of its style is made (true), or known
// when asked again (false).
void SetFrameAnswersLateForTesting(bool Late);
