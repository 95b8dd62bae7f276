// Rectangles between the toolkit's terms (right and bottom edges exclusive) and Qt's.
#pragma once

#include <QRect>

#include "toolkit/Types.h"

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }
inline TRect FromQRect(const QRect& R) { return Bounds(R.x(), R.y(), R.width(), R.height()); }
