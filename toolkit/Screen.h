// The desktop's monitors and the mouse position.
#pragma once

#include <vector>

#include "toolkit/Platform.h"
#include "toolkit/Types.h"

namespace Screen {
// The desktop's monitors, the primary one first.
std::vector<TMonitor> Monitors();
// The monitor that holds P; for a point on none, the nearest one (of two as near, the
// one listed first). Without any monitor, an empty one at the origin.
TMonitor MonitorAt(TPoint P);
// Whether R lies wholly on one monitor.
bool LiesOnOneMonitor(const TRect& R);
// Tests give a fixed set of monitors; an empty set returns to the real ones.
void SetMonitorsForTesting(std::vector<TMonitor> Monitors);
}  // namespace Screen

// The middle of a rectangle, halves dropped.
inline TPoint CentreOf(const TRect& R) { return TPoint{R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }

// The mouse position in screen coordinates.
bool GetCursorPos(TPoint& P);
